/*
 * Keeps named files in one folder and guards changes to them with two locks: a mutex between the
 * threads of this process and flock on a separate lock file between processes. Change reads,
 * transforms and replaces a file with both held, and Key is built on it. Read and HasChanged take
 * no lock.
 */
#include "local_services/common/SharedState.h"

#include "core/Crypto.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace Quarn {
namespace {

constexpr std::size_t k_KeyBytes = 32;

/// Threads of one process share the lock's descriptor, which does not keep them apart.
std::mutex& ChangeMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

SharedState::SharedState(std::filesystem::path folder) : m_Folder(std::move(folder)) {
    CreateOwnerOnlyFolder(m_Folder);
    m_Lock = ::open((m_Folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_Lock < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + (m_Folder / "lock").string());
}

SharedState::~SharedState() {
    ::close(m_Lock);
}

std::optional<std::string> SharedState::Read(const std::string& name) const {
    return ReadFile(m_Folder / name);
}

void SharedState::Change(const std::string& name, const std::function<std::string(std::optional<std::string>)>& change,
                         std::string* stamp) {
    // The mutex is one for the whole process and not recursive, so a change callback must not call
    // Change or Key, even on another SharedState.
    const std::scoped_lock threads(ChangeMutex());
    // A signal can interrupt the wait for the lock, which is then simply tried again.
    while (::flock(m_Lock, LOCK_EX) != 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "Cannot lock " + m_Folder.string());
    }
    try {
        // If the callback throws, nothing is written, and the handler below releases the lock
        // before passing the error on.
        ReplaceFile(m_Folder / name, change(Read(name)), FileAccess::OwnerOnly);
        if (stamp)
            HasChanged(name, *stamp);
    } catch (...) {
        ::flock(m_Lock, LOCK_UN);
        throw;
    }
    ::flock(m_Lock, LOCK_UN);
}

std::string SharedState::Key(const std::string& name) {
    std::string key;
    // Looking up and creating the key in one locked change makes processes that start together
    // agree on it. A stored key is written back as it was, while a missing or empty one is
    // replaced.
    Change(name, [&](std::optional<std::string> stored) {
        key = stored && !stored->empty() ? *stored : RandomHex(k_KeyBytes);
        return key;
    });
    return key;
}

bool SharedState::HasChanged(const std::string& name, std::string& stamp) const {
    struct stat facts {};
    std::string now = "none";
    if (::stat((m_Folder / name).c_str(), &facts) == 0) {
        // The stamp joins inode, size and modification time, as in "812:64:1700000000.25".
        // Replacing a file normally gives it another inode, which shows even when size and time
        // are equal. A missing file has the stamp "none", so its creation and removal count as
        // changes as well.
        now = std::to_string(facts.st_ino) + ":" + std::to_string(facts.st_size) + ":" +
              std::to_string(facts.st_mtim.tv_sec) + "." + std::to_string(facts.st_mtim.tv_nsec);
    }
    const bool changed = now != stamp;
    stamp = std::move(now);
    return changed;
}

} // namespace Quarn
