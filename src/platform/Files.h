#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// These may be called on any thread. They report failure with std::filesystem::filesystem_error.

namespace Quarn {

enum class FileAccess { Ordinary, OwnerOnly };

/// The whole file, or none when the file or its folder does not exist.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// The whole of a shipped file, named relative to `AssetsFolder`. A missing one is an error.
std::string ReadAsset(const std::filesystem::path& name);

/// Writes a file, creating its folder, so that a reader or a later run sees either the old content or the new one,
/// even when the disk fills up, the process is killed or the power fails; once it returns, the new content lasts.
/// A kill may leave a hidden file ending in ".tmp" beside it.
void ReplaceFile(const std::filesystem::path& path, std::string_view content, FileAccess access = FileAccess::Ordinary);

/// Creates a folder if need be, and closes it to everyone but its owner.
void CreateOwnerOnlyFolder(const std::filesystem::path& path);

} // namespace Quarn
