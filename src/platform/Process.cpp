#include "platform/Process.h"

#include "core/ThreadPool.h"
#include "platform/Log.h"

#include <malloc.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace Quarn {
namespace {

constexpr int k_TrimThreshold = 256 << 20;
constexpr int k_MapThreshold = 32 << 20;
/// Each thread that allocates would otherwise get an arena of its own. Freed blocks stay scattered over them, so the
/// resident memory grew with every project opened and closed, although the memory in use did not.
constexpr int k_MaxArenas = 4;
constexpr auto k_BackgroundGrace = std::chrono::seconds(1);

std::atomic<bool> s_AskedToStop = false;
std::atomic<bool> s_AskedToReturnMemory = false;

} // namespace

void PrepareProcess() {
    // With glibc's defaults, handing pages back and faulting them in again costs tens of milliseconds a frame.
    mallopt(M_TRIM_THRESHOLD, k_TrimThreshold);
    mallopt(M_MMAP_THRESHOLD, k_MapThreshold);
    mallopt(M_ARENA_MAX, k_MaxArenas);

    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { s_AskedToStop = true; });
}

bool WasAskedToStop() {
    return s_AskedToStop;
}

void ReturnFreeMemory() {
    malloc_trim(0);
}

void ReturnFreeMemoryAfterFrame() {
    s_AskedToReturnMemory = true;
}

void ReturnFreeMemoryIfAsked() {
    if (s_AskedToReturnMemory.exchange(false))
        ReturnFreeMemory();
}

int FinishProcess(int status) {
    if (!ThreadPool::WaitUntilIdle(k_BackgroundGrace)) {
        Log::Warning("Leaving background work unfinished");
        std::_Exit(status);
    }
    return status;
}

} // namespace Quarn
