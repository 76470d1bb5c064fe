#include "platform/desktop/DesktopBrowser.h"

#include "core/Uri.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace Quarn {

namespace {

/// Starts the opener apart from this process: a Ctrl+C in the viewer's terminal must not close the user's browser,
/// and what the opener prints may quote an address that holds a secret. Gives the system's error number.
int SpawnOpener(std::string url, pid_t& child) {
    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), url.data(), nullptr};
    const int error = ::posix_spawnp(&child, program.c_str(), &files, &attributes, arguments, environ);

    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&files);
    return error;
}

} // namespace

bool DesktopBrowser::Open(const std::string& url) {
    if (const auto uri = Uri::Parse(url); !uri || !uri->IsHttp()) {
        Log::Warning("[Browser] Only http and https addresses are opened.");
        return false;
    }
    m_BeforeOpening();

    pid_t child = 0;
    if (const int error = SpawnOpener(url, child)) {
        Log::Error("[Browser] Could not start xdg-open: {}", std::generic_category().message(error));
        return false;
    }
    // The opener may live as long as the browser does, so it is reaped on the side.
    std::thread([child] { TEMP_FAILURE_RETRY(::waitpid(child, nullptr, 0)); }).detach();
    return true;
}

} // namespace Quarn
