/*
 * Runs the whole engine offscreen and checks what its loop does to the process: how it ends on a
 * closed window or a signal, how little it wakes while idle, and when freed memory goes back to
 * the system. The figures come from `/proc`, the thread's processor clock and the allocator's own
 * statistics, so the tests are tied to Linux and glibc. Cases that change signals or the
 * environment run in child processes.
 */
#include "engine/Engine.h"
#include "engine/render/RenderHooks.h"
#include "platform/Process.h"
#include "support/platform/TestPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <malloc.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

TEST(Engine, AClosedWindowEndsTheLoopUndrawnAndTheProgramHearsOfItOnce) {
    TestPlatform platform;
    Engine engine(platform, {.offscreen = true});
    int quitting = 0;
    const Subscription heard = platform.events->quitting.Subscribe([&] { ++quitting; });
    int drawn = 0;
    const Subscription drawing =
        engine.GetScene().System<RenderHooks>().screenOverlay.Subscribe([&](const OverlayContext&) { ++drawn; });
    // One ordinary frame shows that the counter works; otherwise an unchanged count after `Run`
    // would prove nothing.
    engine.RunFrame(0.01f);
    ASSERT_EQ(drawn, 1);
    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);

    engine.Run();
    EXPECT_EQ(quitting, 1);
    // The event is input, but a closing window's last picture is of no use.
    EXPECT_EQ(drawn, 1);
}

/// How often this thread has gone to sleep and been woken.
long WakeupsOfThisThread() {
    std::ifstream status("/proc/thread-self/status");
    // Matching from the start of the line keeps out "nonvoluntary_ctxt_switches:", which counts
    // the times the thread was interrupted rather than went to sleep.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("voluntary_ctxt_switches:"))
            return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

/// The processor time of this thread so far, in seconds.
double ProcessorSecondsOfThisThread() {
    timespec spent{};
    // This clock stands still while the thread sleeps and leaves out other threads, such as the
    // one that closes the window.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) / 1e9;
}

TEST(Engine, AnIdleLoopSleepsUntilInputComesAndWakesForItAtOnce) {
    TestPlatform platform;
    Engine engine(platform, {.offscreen = true});
    // The window's own events count as input for a second; after that the frames have nothing to draw and each
    // waits up to 100 ms for input.
    const auto start = std::chrono::steady_clock::now();
    // Empty until the quiet stretch begins, so it also serves as the flag for that.
    std::optional<double> quietSince;
    long quietWakeups = 0;
    int quietFrames = 0;
    // The callback runs on the thread that calls `Run`, which is this one, so the per-thread
    // figures taken in it can be compared with those taken after the loop.
    const Subscription watch = engine.GetScene().On(FramePhase::Begin, [&] {
        if (quietSince)
            ++quietFrames;
        else if (std::chrono::steady_clock::now() - start > 1500ms) {
            quietSince = ProcessorSecondsOfThisThread();
            quietWakeups = WakeupsOfThisThread();
        }
    });
    // Written by the other thread and read here only after `join`, which orders the two accesses.
    // It is declared before the thread so that it outlives it.
    std::chrono::steady_clock::time_point pushed;
    std::jthread closer([&pushed, start] {
        // Quiet is measured from 1.5 s on, which leaves about one second until the event.
        std::this_thread::sleep_until(start + 2500ms);
        SDL_Event close{};
        close.type = SDL_QUIT;
        pushed = std::chrono::steady_clock::now();
        SDL_PushEvent(&close);
    });
    engine.Run();
    // Taken before the join, so that waiting for the other thread does not count as delay.
    const auto ended = std::chrono::steady_clock::now();
    closer.join();
    ASSERT_TRUE(quietSince);
    // Waits of 100 ms make about ten frames in that second; the rest is slack.
    EXPECT_LE(quietFrames, 15) << "in about a second";
    EXPECT_LT(WakeupsOfThisThread() - quietWakeups, 30) << "in about a second";
    EXPECT_LT(ProcessorSecondsOfThisThread() - *quietSince, 0.05) << "seconds of processor in about a second";
    EXPECT_LT(ended - pushed, 50ms) << "from the event to the end of the loop";
}

/// A field of this process's status, in megabytes.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    // The figures are in kB and `stod` stops at the unit: "RssAnon: 65536 kB" gives 64. `field`
    // must include the colon, or the number could not be read.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

TEST(Engine, MemoryLetGoOfIsHandedBackAtTheEndOfTheFrameWhenAsked) {
    TestPlatform platform;
    Engine engine(platform, {.offscreen = true});
    engine.RunFrame(0.01f);
    // 64 MB in blocks that the allocator keeps for itself once freed, below one that stays, so that freeing them does
    // not shrink the heap by itself.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int block = 0; block < 1024; ++block) {
        blocks.push_back(std::make_unique<char[]>(64 << 10));
        // Memory counts as resident only once it has been written to.
        std::memset(blocks.back().get(), 1, 64 << 10);
    }
    const auto kept = std::make_unique<char[]>(64 << 10);
    std::memset(kept.get(), 1, 64 << 10);
    const double held = StatusMegabytes("RssAnon:");
    // The free bytes that the allocator holds. They must grow by at least 48 of the 64 MB when the
    // blocks go, or the allocator is not the one this test is about.
    const auto freeBefore = mallinfo2().fordblks;
    blocks.clear();
    if (mallinfo2().fordblks < freeBefore + (48 << 20))
        GTEST_SKIP() << "The allocator is a sanitizer's, which keeps what is freed for itself";
    // This only asks; the check before the next frame shows that the memory is still held, and the
    // one after it that at least 48 MB have gone.
    ReturnFreeMemoryAfterFrame();
    EXPECT_GT(StatusMegabytes("RssAnon:"), held - 16) << "before the frame";
    engine.RunFrame(0.01f);
    EXPECT_LT(StatusMegabytes("RssAnon:"), held - 48) << "after it";
}

/// The signal's flag lasts for the process, so each case runs in a process of its own.
class EngineDeathTest : public testing::TestWithParam<int> {
protected:
    // In this style the child starts the test program afresh instead of going on from a fork,
    // which matters in a process that may already have threads.
    EngineDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(EngineDeathTest, ASignalToStopEndsTheLoopAsClosingTheWindowDoes) {
    const int signal = GetParam();
    // Exit code 3 means that `quitting` was not heard exactly once; otherwise the code is that of
    // `FinishProcess`.
    EXPECT_EXIT(
        {
            PrepareProcess();
            TestPlatform platform;
            Engine engine(platform, {.offscreen = true});
            int quitting = 0;
            const Subscription heard = platform.events->quitting.Subscribe([&] { ++quitting; });
            std::jthread sender([signal] {
                // The delay gives the main thread time to enter `Run`.
                std::this_thread::sleep_for(100ms);
                ::kill(::getpid(), signal);
            });
            engine.Run();
            std::exit(quitting == 1 ? FinishProcess(EXIT_SUCCESS) : 3);
        },
        testing::ExitedWithCode(0), "");
}

// The names replace the bare index of a case in the test's full name.
INSTANTIATE_TEST_SUITE_P(Engine, EngineDeathTest, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "Interrupt" : "Terminate"; });

TEST(WindowDeathTest, WithoutADisplayTheOnlyWordIsOneLineOfOurOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variables are removed in the child only. Code 4 stands for a wrong message and 5 for a
    // window that opened after all, while the last matcher demands that nothing was written to the
    // error stream.
    EXPECT_EXIT(
        {
            for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
                ::unsetenv(name);
            try {
                const Window window({});
            } catch (const DisplayError& error) {
                const std::string message = error.what();
                const bool isOneLine = message.find('\n') == std::string::npos;
                std::exit(isOneLine && message.starts_with("There is no display") ? 0 : 4);
            }
            std::exit(5);
        },
        testing::ExitedWithCode(0), testing::IsEmpty());
}

} // namespace
} // namespace Quarn
