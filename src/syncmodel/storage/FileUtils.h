#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace google::protobuf {
class MessageLite;
}

/// Files that hold one message, and the names that they may bear. All of these block and are safe on any thread.
namespace Quarn::FileUtils {

/// Throws InvalidMessageException for a file that does not parse, and std::filesystem::filesystem_error for one that
/// is missing or unreadable.
void ReadMessage(google::protobuf::MessageLite& message, const std::filesystem::path& path);

template <class Message>
Message ReadMessage(const std::filesystem::path& path) {
    Message message;
    ReadMessage(message, path);
    return message;
}

/// Replaces the file in one step, creating its folder: a reader never sees a part of it.
void SaveMessage(const google::protobuf::MessageLite& message, const std::filesystem::path& path);

/// Turns an id or a name from a server into one path component that cannot lead out of its folder. Ordinary names
/// stay as they are; separators, control characters, "%" and the names "." and ".." are percent-escaped, so two
/// names never collide. Throws std::invalid_argument for an empty name.
std::string EncodePathComponent(std::string_view name);

/// Makes a display name fit for a folder. One longer than `maxLength + maxLengthTolerance` characters is cut to
/// `maxLength` and ends in "...".
std::string SanitizeName(std::string_view dirtyName, std::size_t maxLength, std::size_t maxLengthTolerance);

} // namespace Quarn::FileUtils
