#include "platform/Files.h"

#include "platform/FileDescriptor.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Quarn {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t k_SmallestReadBuffer = 4096;
constexpr mode_t k_OwnerOnlyMode = 0600;
constexpr mode_t k_OrdinaryMode = 0666;

[[noreturn]] void Fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

/// A name that no other live thread uses, in the target's folder because a rename cannot cross file systems.
fs::path DraftPath(const fs::path& target) {
    return target.parent_path() / fmt::format(".{}.tmp", ::gettid());
}

FileDescriptor CreateDraft(const fs::path& draft, FileAccess access) {
    const auto create = [&] {
        return FileDescriptor(::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                     access == FileAccess::OwnerOnly ? k_OwnerOnlyMode : k_OrdinaryMode));
    };
    if (auto file = create())
        return file;

    // Either the folder is missing or a killed run left its draft behind.
    if (errno == ENOENT)
        fs::create_directories(draft.parent_path());
    else
        ::unlink(draft.c_str());
    return create();
}

bool WriteAll(const FileDescriptor& file, std::string_view content) {
    while (!content.empty()) {
        const auto written = TEMP_FAILURE_RETRY(::write(file.Get(), content.data(), content.size()));
        if (written < 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Makes a rename in the folder last through a power cut. Some file systems cannot sync a folder; they need not.
bool SyncFolder(const fs::path& folder) {
    const FileDescriptor handle(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle && (::fsync(handle.Get()) == 0 || errno == EINVAL);
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file && (errno == ENOENT || errno == ENOTDIR))
        return std::nullopt;
    struct stat status {};
    if (!file || ::fstat(file.Get(), &status) != 0)
        Fail("cannot open", path);

    // The size is only a hint: the system's own files report none.
    std::string content(std::max(static_cast<std::size_t>(status.st_size) + 1, k_SmallestReadBuffer), '\0');
    std::size_t length = 0;
    while (const auto count = TEMP_FAILURE_RETRY(::read(file.Get(), &content[length], content.size() - length))) {
        if (count < 0)
            Fail("cannot read", path);
        length += static_cast<std::size_t>(count);
        if (length == content.size())
            content.resize(length * 2);
    }
    content.resize(length);
    return content;
}

std::string ReadAsset(const fs::path& name) {
    const auto path = AssetsFolder() / name;
    auto content = ReadFile(path);
    if (!content)
        Fail("a shipped file is missing", path, ENOENT);
    return std::move(*content);
}

void ReplaceFile(const fs::path& path, std::string_view content, FileAccess access) {
    const auto draft = DraftPath(path);
    auto file = CreateDraft(draft, access);
    // The content reaches the disk before the name does, or a power cut could leave the new name on an empty file.
    if (!file || !WriteAll(file, content) || ::fsync(file.Get()) != 0 || !file.Close() ||
        ::rename(draft.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(draft.c_str());
        Fail("cannot write", path, error);
    }
    // The new content is in place either way, which is what a caller is told of.
    if (!SyncFolder(path.parent_path()))
        Log::Warning("The new name of {} may not survive a power cut: {}", path.string(), std::strerror(errno));
}

void CreateOwnerOnlyFolder(const fs::path& path) {
    fs::create_directories(path);
    fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove);
}

} // namespace Quarn
