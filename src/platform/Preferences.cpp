#include "platform/Preferences.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace Quarn {

Preferences::Preferences(std::filesystem::path file) : m_File(std::move(file)) {
    std::optional<std::string> text;
    try {
        text = ReadFile(m_File);
    } catch (const std::filesystem::filesystem_error& error) {
        // Nothing is known of the content, so it is left as it is, and not written over in this run.
        m_Unreadable = true;
        m_LoadProblem = fmt::format("The preferences in {} could not be opened ({}); changes will last until the "
                                    "viewer closes.",
                                    m_File.string(), error.code().message());
        return;
    }
    try {
        if (text)
            nlohmann::json::parse(*text).get_to(m_Values);
    } catch (const std::exception&) {
        // Kept aside, as the owner's alone like the file itself, so that a value typed long ago is not lost with it.
        auto damaged = m_File;
        damaged += ".damaged";
        std::error_code error;
        std::filesystem::rename(m_File, damaged, error);
        // The parser's own message quotes the file, which may hold a key.
        m_LoadProblem = error ? fmt::format("The preferences in {} could not be read and were reset.", m_File.string())
                              : fmt::format("The preferences in {} could not be read and were reset; the damaged "
                                            "file is kept as {}.",
                                            m_File.string(), damaged.filename().string());
    }
}

std::optional<std::string> Preferences::Get(const std::string& key) const {
    const std::scoped_lock lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

void Preferences::Set(const std::string& key, const std::string& value) {
    const std::scoped_lock lock(m_Mutex);
    m_Values[key] = value;
    Save();
}

void Preferences::Remove(const std::string& key) {
    const std::scoped_lock lock(m_Mutex);
    if (m_Values.erase(key) > 0)
        Save();
}

void Preferences::Save() const {
    if (m_Unreadable)
        return;
    constexpr int k_Indent = 2;
    const auto text = nlohmann::json(m_Values).dump(k_Indent, ' ', false, nlohmann::json::error_handler_t::replace);
    try {
        ReplaceFile(m_File, text, FileAccess::OwnerOnly);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Error("Could not save {}: {}", m_File.string(), error.code().message());
    }
}

} // namespace Quarn
