#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Quarn {

/// Texts kept by key between runs, in a file that only its owner can read. Safe on any thread.
///
/// Every change is saved at once. When that fails the error is logged and the value still holds for this run. A file
/// that cannot be read at all is neither set aside nor saved over.
class Preferences {
public:
    /// Starts empty when the file is absent or unusable.
    explicit Preferences(std::filesystem::path file);

    std::optional<std::string> Get(const std::string& key) const;
    void Set(const std::string& key, const std::string& value);
    void Remove(const std::string& key);

    /// A sentence for the user when the file was there but could not be used.
    const std::optional<std::string>& LoadProblem() const { return m_LoadProblem; }

private:
    void Save() const;

    std::filesystem::path m_File;
    std::optional<std::string> m_LoadProblem;
    bool m_Unreadable = false;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Values;
};

} // namespace Quarn
