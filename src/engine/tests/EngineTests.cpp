#include "engine/Engine.h"
#include "engine/render/RenderHooks.h"
#include "platform/Process.h"
#include "support/platform/TestPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <thread>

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

/// The signal's flag lasts for the process, so each case runs in a process of its own.
class EngineDeathTest : public testing::TestWithParam<int> {
protected:
    EngineDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(EngineDeathTest, ASignalToStopEndsTheLoopAsClosingTheWindowDoes) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            PrepareProcess();
            TestPlatform platform;
            Engine engine(platform, {.offscreen = true});
            int quitting = 0;
            const Subscription heard = platform.events->quitting.Subscribe([&] { ++quitting; });
            std::jthread sender([signal] {
                std::this_thread::sleep_for(100ms);
                ::kill(::getpid(), signal);
            });
            engine.Run();
            std::exit(quitting == 1 ? FinishProcess(EXIT_SUCCESS) : 3);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineDeathTest, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "Interrupt" : "Terminate"; });

TEST(WindowDeathTest, WithoutADisplayTheOnlyWordIsOneLineOfOurOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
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
