#include "services/projectserver/UserDataCache.h"

#include "syncmodel/remote/Logger.h"
#include "syncmodel/storage/FileUtils.h"
#include "syncmodel/storage/StorageExceptions.h"

#include <google/protobuf/message_lite.h>

namespace Quarn {
namespace fs = std::filesystem;

void UserDataCache::Write(const std::string& name, const google::protobuf::MessageLite& message) const {
    if (!IsEnabled())
        return;
    try {
        FileUtils::SaveMessage(message, m_Folder / FileUtils::EncodePathComponent(name));
    } catch (const fs::filesystem_error&) {
        // The caller has the fresh answer, which is all that it asked for.
    }
}

void UserDataCache::Read(const std::string& name, google::protobuf::MessageLite& message) const {
    const fs::path file = m_Folder / FileUtils::EncodePathComponent(name);
    if (!IsEnabled() || !exists(file))
        return;
    try {
        FileUtils::ReadMessage(message, file);
    } catch (const InvalidMessageException& error) {
        Logger::Error(std::string("Error occurred while loading cached data: ") + error.what());
        message.Clear();
    }
}

void UserDataCache::Purge(std::string_view prefix, std::chrono::days lifetime) const {
    const auto oldestKept = fs::file_time_type::clock::now() - lifetime;
    std::error_code noFolder;
    for (const auto& entry : fs::directory_iterator(m_Folder, noFolder)) {
        if (!entry.path().filename().string().starts_with(prefix))
            continue;
        try {
            if (entry.is_regular_file() && entry.last_write_time() < oldestKept)
                fs::remove(entry.path());
        } catch (const fs::filesystem_error& error) {
            Logger::Warn("Failed to delete user data file '" + entry.path().string() + "': " + error.what());
        }
    }
}

} // namespace Quarn
