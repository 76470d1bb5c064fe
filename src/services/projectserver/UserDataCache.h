#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace google::protobuf {
class MessageLite;
}

namespace Quarn {

/// The project server's last answers, a message a file, in the user-data folder. With an empty folder it keeps
/// nothing. Safe on any thread.
class UserDataCache {
public:
    explicit UserDataCache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    bool IsEnabled() const { return !m_Folder.empty(); }

    /// A full or read-only disk is not an error: the answer is merely not kept.
    void Write(const std::string& name, const google::protobuf::MessageLite& message) const;
    /// Leaves the message empty when there is no such file or it does not parse.
    void Read(const std::string& name, google::protobuf::MessageLite& message) const;
    /// Deletes the files of that prefix that have not been written for so long.
    void Purge(std::string_view prefix, std::chrono::days lifetime) const;

private:
    std::filesystem::path m_Folder;
};

} // namespace Quarn
