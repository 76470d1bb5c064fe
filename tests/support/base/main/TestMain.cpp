#include "core/ThreadPool.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

/// Tests need no display, no sound card and no proxy, whatever the developer's shell offers.
void IsolateFromDesktop() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Many tests run at once; each software rasteriser would otherwise start a thread per core.
    setenv("LP_NUM_THREADS", "2", 0);
    for (const char* name : {"MORVANE_CLOUD", "MORVANE_TRACE", "MORVANE_EXTRA_CA_FILE", "http_proxy", "https_proxy",
                             "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "grpc_proxy"})
        unsetenv(name);
}

} // namespace

int main(int argc, char** argv) {
    IsolateFromDesktop();
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (!Quarn::ThreadPool::WaitUntilIdle(std::chrono::seconds(20))) {
        std::fputs("Background work outlived the tests.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    return status;
}
