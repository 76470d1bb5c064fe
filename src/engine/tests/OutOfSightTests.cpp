#include "engine/Engine.h"
#include "engine/render/RenderHooks.h"
#include "engine/tests/DesktopResources.h"
#include "support/base/Eventually.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/platform/TestPlatform.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quarn {

/// Whether some client already manages the windows of the X display of that name.
bool HasWindowManager(const std::string& display);

namespace {

pid_t Start(std::vector<std::string> words, int descriptor = -1) {
    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    if (descriptor >= 0)
        ::posix_spawn_file_actions_adddup2(&files, descriptor, 3);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        ::posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, arguments[0], &files, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&files);
    return error == 0 ? child : 0;
}

void Stop(pid_t child) {
    if (child <= 0)
        return;
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
}

/// An X server of the test's own, on a display number that it picks itself, and with a window manager if asked.
class VirtualDisplay {
public:
    explicit VirtualDisplay(bool withWindowManager) {
        std::array<int, 2> pipe{};
        if (::pipe2(pipe.data(), O_CLOEXEC) != 0)
            return;
        // The server writes the number that it took to the descriptor it is given, once it accepts clients.
        m_Server = Start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24"}, pipe[1]);
        ::close(pipe[1]);
        if (m_Server == 0) {
            ::close(pipe[0]);
            return;
        }
        std::string number;
        char letter = 0;
        while (::read(pipe[0], &letter, 1) == 1 && letter != '\n')
            number += letter;
        ::close(pipe[0]);
        if (number.empty())
            return;
        m_Display.emplace("DISPLAY", ":" + number);
        if (withWindowManager) {
            m_WindowManager = Start({"twm", "-display", ":" + number});
            // A window made before the manager has taken over would be adopted later, and shown again then.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            int starts = 1;
            while (m_WindowManager > 0 && !HasWindowManager(":" + number)) {
                // One that cannot open its fonts quits at once. On a fresh machine it has also quit at once in one
                // run and started in the next, so it is given three starts.
                if (::waitpid(m_WindowManager, nullptr, WNOHANG) == m_WindowManager) {
                    m_WindowManager = starts++ < 3 ? Start({"twm", "-display", ":" + number}) : 0;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    continue;
                }
                if (std::chrono::steady_clock::now() > deadline) {
                    Stop(std::exchange(m_WindowManager, 0));
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    ~VirtualDisplay() {
        Stop(m_WindowManager);
        m_Display.reset();
        Stop(m_Server);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool IsUp(bool withWindowManager) const { return m_Display && (!withWindowManager || m_WindowManager > 0); }

private:
    pid_t m_Server = 0;
    pid_t m_WindowManager = 0;
    std::optional<ScopedEnvironment> m_Display;
};

/// How a window leaves the screen: minimised by a window manager, or hidden, which needs none.
struct OutOfSight {
    const char* name;
    bool withWindowManager;
    void (*leave)(SDL_Window*);
};

class WindowOutOfSight : public testing::TestWithParam<OutOfSight> {};

/// Frames go on while the window cannot be seen, but none is drawn; a second launch brings the window back, and
/// drawing with it.
TEST_P(WindowOutOfSight, DrawsNoFrameUntilItIsBroughtBack) {
    const OutOfSight& way = GetParam();
    VirtualDisplay display(way.withWindowManager);
    ASSERT_TRUE(display.IsUp(way.withWindowManager))
        << "Xvfb, or the window manager (twm, with its fonts), did not start";
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    TestPlatform platform;
    Engine engine(platform, {.title = "out of sight", .size = {320, 240}});
    int drawn = 0;
    const Subscription counting =
        engine.GetScene().System<RenderHooks>().screenOverlay.Subscribe([&](const OverlayContext&) { ++drawn; });
    Window& window = engine.GetWindow();
    int frames = 0;
    const auto frame = [&] {
        engine.RunFrame(1.0F / 60);
        ++frames;
    };
    ASSERT_TRUE(Eventually([&] { return !window.IsOutOfSight() && drawn > 0; }, frame));

    // A window manager that is still starting misses the request, so it is made again now and then.
    ASSERT_TRUE(Eventually([&] { return window.IsOutOfSight(); },
                           [&] {
                               if (frames % 30 == 0)
                                   way.leave(&window.Native());
                               frame();
                           }));
    const int drawnBefore = drawn;
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(drawn, drawnBefore);

    platform.events->launchedAgain.Raise();
    ASSERT_TRUE(Eventually([&] { return !window.IsOutOfSight(); }, frame));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(drawn, drawnBefore + 3);
}

// Xvfb has no window manager of its own, and without one a request to minimise is heard by nobody.
INSTANTIATE_TEST_SUITE_P(Engine, WindowOutOfSight,
                         testing::Values(OutOfSight{"Minimised", true, SDL_MinimizeWindow},
                                         OutOfSight{"Hidden", false, SDL_HideWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A desktop that the window system does not scale tells its scale by GDK_SCALE, or else by the Xft.dpi resource; an
/// option overrides both. The window grows by it, and keeps its size in units of the interface.
TEST(WindowOnADesktop, TakesTheDesktopsScale) {
    VirtualDisplay display(false);
    ASSERT_TRUE(display.IsUp(false)) << "Xvfb did not start";
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment unscaled("GDK_SCALE", {});
    DesktopResources desktop;
    ASSERT_TRUE(desktop.IsOpen());
    const auto open = [](std::optional<float> scale = {}) {
        const Window window({.title = "scaled", .size = {400, 336}, .scale = scale});
        return std::pair(window.PixelSize(), window.Dpi());
    };

    EXPECT_EQ(open(), std::pair(IVec2(400, 336), 96.0f));
    desktop.Set("Xft.antialias:\t1\nXft.dpi:\t144\n");
    EXPECT_EQ(open(), std::pair(IVec2(600, 504), 144.0f));
    {
        const ScopedEnvironment gdk("GDK_SCALE", "2");
        EXPECT_EQ(open(), std::pair(IVec2(800, 672), 192.0f));
    }
    EXPECT_EQ(open(1.25f), std::pair(IVec2(500, 420), 120.0f));
}

} // namespace
} // namespace Quarn
