// The whole viewer, off screen, against the local services in this process, fed a seeded stream of random input:
// clicks on the bars and the model, drags, wheel turns, keys and typing, sign-ins through the browser's link, project
// links, and new versions of the open projects. It fails when an exception reaches the frame loop; the sanitizers
// stop it at their first report.
//
//     morvane-monkey --seed 7 --frames 20000
#include "app/state/UIStateManager.h"
#include "core/Uri.h"
#include "platform/Log.h"
#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/services/TestServices.h"
#include "viewer/Viewer.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <deque>
#include <random>

namespace Quarn {
namespace {

// The defaults hold for a run without flags, and main overwrites them from the command line. Both
// intervals are used as divisors in Run, so they must not be zero, which the option checks ensure.
struct Options {
    std::uint64_t seed = 1;
    long frames = 5'000;
    /// Only every n-th frame is drawn: input, streaming and the interface run in every frame, and drawing is what
    /// costs most under the sanitizers.
    int drawEvery = 16;
    int reportEvery = 1'000;
};

/// Where the bars put their buttons in a window of 1280 by 720, so that most clicks reach a control.
constexpr std::array<std::array<int, 2>, 33> k_Controls{{
    {73, 38},   {155, 38},  {540, 38},   {588, 38},  {636, 38},   {684, 38},   {567, 98},   {615, 98},   {663, 98},
    {711, 98},  {1097, 38}, {1145, 38},  {1193, 38}, {1241, 38},  {1106, 286}, {38, 240},   {38, 288},   {38, 336},
    {38, 384},  {38, 432},  {38, 480},   {38, 682},  {1241, 264}, {1241, 312}, {1241, 360}, {1241, 408}, {1241, 456},
    {155, 265}, {362, 102}, {1245, 632}, {640, 392}, {155, 325},  {776, 403},
}};
// Key draws one of these at random. The modifiers are struck like the rest, down and up within one
// frame, so they are never held while another key goes down.
constexpr std::array<SDL_Keycode, 22> k_Keys{
    SDLK_w,     SDLK_a,    SDLK_s,      SDLK_d,      SDLK_q,      SDLK_e,      SDLK_f,         SDLK_UP,
    SDLK_DOWN,  SDLK_LEFT, SDLK_RIGHT,  SDLK_SPACE,  SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_TAB,
    SDLK_LCTRL, SDLK_LALT, SDLK_LSHIFT, SDLK_DELETE, SDLK_HOME,   SDLK_END,
};

// Plays a person at the mouse and keyboard: Act pushes events into SDL's queue and RunFrame then
// lets the viewer take them. Every choice draws from m_Random in call order, so one more draw
// anywhere shifts all the choices after it for the same seed.
class Monkey {
public:
    // The order matters: projects exist before their links can be built, and the address and the
    // login are in place before the viewer is constructed, which is why the viewer is an optional
    // filled in late.
    explicit Monkey(const Options& options) : m_Options(options), m_Random(options.seed) {
        m_Projects.push_back(&AddProject("tower", 30));
        m_Projects.push_back(&AddProject("annex", 8));
        m_Services.Connect(m_Platform);
        // The matchmaker's address comes from the environment, as in a viewer started by the run script.
        ::setenv("MORVANE_CLOUD", m_Services.CloudAddress().c_str(), 1);
        m_Services.StoreLogin(m_Platform, "ada");
        for (const char* id : {"tower", "annex"}) {
            const QuarnProject listed = m_Services.ListedProject(id);
            m_Links.push_back(fmt::format("morvane://openprojectrequest/s/{}/p/{}", listed.Host.ServerId, id));
        }
        m_Viewer.emplace(m_Platform, ViewerOptions{.window = {.title = "Morvane Viewer", .offscreen = true}});
        // Each pushed event carries this id, as SDL's own events do, to say which window it
        // belongs to.
        m_WindowId = SDL_GetWindowID(&m_Viewer->GetEngine().GetWindow().Native());
    }

    /// Gives the number of exceptions that reached the frame loop.
    int Run() {
        Engine& engine = m_Viewer->GetEngine();
        const auto start = std::chrono::steady_clock::now();
        // Counting from 1 makes the first drawn frame number 16 with the defaults, and the last
        // frame is reported even when it is no multiple of the interval.
        for (long frame = 1; frame <= m_Options.frames; ++frame) {
            Act();
            engine.SetDrawing(frame % m_Options.drawEvery == 0);
            // The step is fixed, whatever the real time spent: 5000 frames are about 167 simulated
            // seconds, however slowly a sanitizer build runs them.
            engine.RunFrame(1.0f / 30);
            if (frame % m_Options.reportEvery == 0 || frame == m_Options.frames) {
                const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
                fmt::print("monkey: frame {} of {}, {:.0f} s, {} exceptions\n", frame, m_Options.frames,
                           elapsed.count(), Exceptions());
                // Piped output is buffered, so without the flush the latest progress would be lost
                // when a sanitizer ends the process.
                std::fflush(stdout);
            }
        }
        return Exceptions();
    }

private:
    // The project is filled before it is published. With 30 boxes it has five full rows, and with
    // 8 one full row and two boxes in the next.
    TestProject& AddProject(const std::string& id, int boxes) {
        TestProject& project = m_Services.AddProject({.id = id, .name = id, .host = HostKind::Cloud});
        for (int i = 0; i < boxes; ++i) {
            // Six to a row, 2 m apart.
            const int column = i % 6, row = i / 6;
            project.PutBox("structure", fmt::format("box-{}", i),
                           Vec3(static_cast<float>(column) * 2, 0, static_cast<float>(row) * 2));
        }
        project.Publish();
        return project;
    }

    // Counted from the captured log and not from a catch: an exception that escapes RunFrame
    // itself ends the run and lands in main's handler instead.
    int Exceptions() const { return m_Log.Count(Log::k_UnhandledException); }

    // Gives 0 to bound - 1, as the distribution includes both its ends. The bound must be at least
    // 1.
    int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_Random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_Random); }

    /// One random deed, or none, for this frame.
    void Act() {
        FollowBrowser();
        // While a plan is pending, every seventh call makes its next click, leaving the interface
        // six frames to respond. Random deeds go on in those frames and may disturb the plan.
        // m_Waited stands still while nothing is planned.
        if (!m_Planned.empty() && ++m_Waited > 6) {
            m_Waited = 0;
            const auto [x, y] = m_Planned.front();
            m_Planned.pop_front();
            return Click(x, y);
        }
        // The number of case labels is the weight of a deed: a click on a control has 6 chances in
        // 40, one anywhere has 3. The 21 numbers from 19 to 39 move a drag on, or do nothing when
        // no button is held.
        switch (Pick(40)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return ClickControl();
        case 6:
        case 7:
        case 8:
            return Click(Pick(1280), Pick(720));
        case 9:
        case 10:
            return StartDrag();
        case 11:
            return Wheel();
        case 12:
        case 13:
            return Key();
        case 14:
            return Type();
        case 15:
            // Rare deeds take a second draw: 1 in 40 times 0.02 is about once in 2000 frames, so
            // two or three times in a default run.
            if (Chance(0.02))
                PublishNewVersion();
            return;
        case 16:
            if (Chance(0.02))
                OpenByLink();
            return;
        case 17:
            if (Chance(0.01))
                Window(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED);
            return;
        case 18:
            if (Chance(0.05))
                Plan();
            return;
        default:
            return ContinueDrag();
        }
    }

    /// A few clicks in a row that mean something together, as a person makes them.
    void Plan() {
        using Clicks = std::vector<std::array<int, 2>>;
        const std::array<int, 2> model{300 + Pick(680), 200 + Pick(400)};
        // The table is built anew on each call because it holds random points, and all its draws
        // are made whichever plan is chosen. Navigation modes lie 48 pixels apart, so Pick(4)
        // gives x = 567, 615, 663 or 711.
        const Clicks plans[] = {
            {{1241, 38}, {1106, 286}},                                      // log out
            {{540, 38}, {567 + 48 * Pick(4), 98}},                          // another navigation mode
            {{73, 38}, {155, 265 + 60 * Pick(2)}},                          // another project
            {{38, 240 + 48 * Pick(6)}, model, model},                       // a panel of the left bar, then the model
            {{1241, 264 + 48 * Pick(5)}, model, {model[0] + 40, model[1]}}, // a tool of the right bar
            {{1097, 38}, {1107, 231}, {1237, 102}},                         // share, copy, close
        };
        // The bound must equal the number of plans above.
        const Clicks& plan = plans[Pick(6)];
        // This replaces what is left of an earlier plan, so a new plan cuts an unfinished one
        // short.
        m_Planned.assign(plan.begin(), plan.end());
    }

    // SDL copies the event into its queue, so the address of the parameter need not outlive the
    // call.
    void Push(SDL_Event event) { SDL_PushEvent(&event); }

    void Move(int x, int y) {
        SDL_Event event{.motion = {.type = SDL_MOUSEMOTION, .windowID = m_WindowId, .x = x, .y = y}};
        // The relative motion is taken before m_Mouse changes: from the start at 640, 360 to 300,
        // 200 it is -340, -160.
        event.motion.xrel = x - m_Mouse[0];
        event.motion.yrel = y - m_Mouse[1];
        // SDL wants a bit mask here and not a button number: the middle button, 2, becomes 2, and
        // the right one, 3, becomes 4.
        event.motion.state = m_Held ? SDL_BUTTON(m_Held) : 0;
        m_Mouse = {x, y};
        Push(event);
    }

    // The event takes its place from m_Mouse, so callers move the pointer first.
    void Button(Uint8 button, bool down, Uint8 clicks = 1) {
        Push({.button = {.type = Uint32(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                         .windowID = m_WindowId,
                         .button = button,
                         .state = Uint8(down ? SDL_PRESSED : SDL_RELEASED),
                         .clicks = clicks,
                         .x = m_Mouse[0],
                         .y = m_Mouse[1]}});
    }

    void Click(int x, int y) {
        // A button still held from a drag is let go first, or the left button could go down twice
        // without coming up.
        EndDrag();
        Move(x, y);
        const Uint8 clicks = Chance(0.1) ? 2 : 1;
        Button(SDL_BUTTON_LEFT, true, clicks);
        Button(SDL_BUTTON_LEFT, false, clicks);
    }

    void ClickControl() {
        const auto [x, y] = k_Controls[size_t(Pick(int(k_Controls.size())))];
        // Up to 4 pixels off the centre in each direction, so that clicks do not all land on the
        // same pixel.
        Click(x + Pick(9) - 4, y + Pick(9) - 4);
    }

    void StartDrag() {
        EndDrag();
        // The left button is listed twice, so half of the drags use it.
        static constexpr Uint8 k_Buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
        Move(Pick(1280), Pick(720));
        // Set only after the move, so that the motion to the starting point reports no held
        // button.
        m_Held = k_Buttons[Pick(4)];
        // A drag lasts 5 to 44 steps of the same offset, each axis between -20 and 20 pixels,
        // unless a click or another drag ends it sooner.
        m_DragFrames = 5 + Pick(40);
        m_DragStep = {Pick(41) - 20, Pick(41) - 20};
        Button(m_Held, true);
    }

    void ContinueDrag() {
        if (!m_Held)
            return;
        // The pointer stays inside the window. At an edge it stops on that axis, but the step
        // still counts, so the drag ends all the same.
        Move(std::clamp(m_Mouse[0] + m_DragStep[0], 0, 1279), std::clamp(m_Mouse[1] + m_DragStep[1], 0, 719));
        if (--m_DragFrames <= 0)
            EndDrag();
    }

    void EndDrag() {
        if (!m_Held)
            return;
        // The release goes out before m_Held is cleared, because it must name the button that was
        // pressed.
        Button(m_Held, false);
        m_Held = 0;
    }

    void Wheel() {
        // A drag is not ended here, so the wheel can turn with a button held, and the drag goes on
        // from the new place. Turns run from -3 to 3, with 0 among them.
        Move(Pick(1280), Pick(720));
        Push({.wheel = {.type = SDL_MOUSEWHEEL, .windowID = m_WindowId, .y = Pick(7) - 3}});
    }

    void Key() {
        const SDL_Keycode key = k_Keys[size_t(Pick(int(k_Keys.size())))];
        SDL_Event event{.key = {.type = SDL_KEYDOWN, .windowID = m_WindowId, .state = SDL_PRESSED}};
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(event);
        event.key.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        Push(event);
    }

    void Type() {
        static constexpr std::string_view k_Texts[] = {
            "wall", "Level 2", "Glass", "a", "<b>&amp;</b>", "ÆØÅ 水", "                                   "};
        SDL_Event event{.text = {.type = SDL_TEXTINPUT, .windowID = m_WindowId}};
        const std::string_view text = k_Texts[Pick(7)];
        // One byte less than the buffer is copied, so the zero from the initialiser remains as the
        // terminator and a longer text is cut off.
        text.copy(event.text.text, sizeof event.text.text - 1);
        Push(event);
    }

    void Window(Uint8 first, Uint8 second) {
        Push({.window = {.type = SDL_WINDOWEVENT, .windowID = m_WindowId, .event = first}});
        Push({.window = {.type = SDL_WINDOWEVENT, .windowID = m_WindowId, .event = second}});
    }

    /// The browser of a person who signs in most of the times they are asked to.
    void FollowBrowser() {
        auto& opened = m_Platform.fake->openedUrls;
        // The index keeps its place between frames, so each address is handled once, ignored ones
        // included. The size is read again on each pass, so an address opened by an answer is met
        // in the same loop.
        for (; m_SeenUrls < opened.size(); ++m_SeenUrls) {
            const auto uri = Uri::Parse(opened[m_SeenUrls]);
            // One sign-in in ten is left unanswered, as when a person closes the page.
            if (!uri || uri->path.find("authorize") == std::string::npos || Chance(0.1))
                continue;
            const auto state = uri->QueryValue("state");
            if (!state)
                continue;
            // The request's own state goes back with the token, since in this kind of sign-in it
            // ties the answer to the request.
            m_Platform.events->deepLinkActivated.Raise(fmt::format("morvane://implicit/callback/login/?jwt={}&state={}",
                                                                   m_Services.accounts.IssueToken(User()), *state));
        }
    }

    // Mostly the user whose login was stored at the start, and now and then a change of user.
    std::string User() { return Chance(0.8) ? "ada" : "ben"; }

    void OpenByLink() {
        std::string link = m_Links[size_t(Pick(int(m_Links.size())))];
        if (Chance(0.5))
            link += "?jwt=" + m_Services.accounts.IssueToken(User());
        m_Platform.events->deepLinkActivated.Raise(link);
    }

    void PublishNewVersion() {
        TestProject& project = *m_Projects[size_t(Pick(int(m_Projects.size())))];
        // The counter gives each box a new name, so a version adds a box beside the earlier ones
        // instead of reusing a name.
        project.PutBox("structure", fmt::format("added-{}", m_Published++), Vec3(float(Pick(20)), 0, float(Pick(20))));
        project.Publish();
    }

    Options m_Options;
    std::mt19937_64 m_Random;
    // Declared before the services and the platform, so it listens while they start and is
    // destroyed after the viewer, hearing what is logged during shutdown.
    LogCapture m_Log;
    TestServices m_Services;
    TestPlatform m_Platform;
    // These do not own the projects: they point at what AddProject of m_Services returned.
    std::vector<TestProject*> m_Projects;
    std::vector<std::string> m_Links;
    // Declared after the services and the platform it uses, so it is destroyed before them.
    std::optional<Viewer> m_Viewer;
    Uint32 m_WindowId = 0;
    std::array<int, 2> m_Mouse{640, 360};
    // The SDL number of the button held by a drag, or 0 for none, as SDL numbers buttons from 1.
    Uint8 m_Held = 0;
    int m_DragFrames = 0;
    std::array<int, 2> m_DragStep{};
    size_t m_SeenUrls = 0;
    int m_Published = 0;
    std::deque<std::array<int, 2>> m_Planned;
    int m_Waited = 0;
};

} // namespace
} // namespace Quarn

int main(int argc, char** argv) {
    Quarn::Options options;
    CLI::App app("Feeds the viewer seeded random input, off screen, against local services in this process.");
    app.add_option("--seed", options.seed, "The seed of the input")->capture_default_str();
    app.add_option("--frames", options.frames, "How many frames to run")->check(CLI::PositiveNumber);
    app.add_option("--draw-every", options.drawEvery, "Draw one frame in this many")->check(CLI::PositiveNumber);
    app.add_option("--report-every", options.reportEvery, "Print progress after this many frames")
        ->check(CLI::PositiveNumber);
    // The macro returns from main by itself on a bad option or a request for help.
    CLI11_PARSE(app, argc, argv);
    // No sound card is needed, nor wanted: the voice path runs all the same.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    try {
        fmt::print("monkey: seed {}\n", options.seed);
        // Failures in the constructor arrive in the catch below, so a broken setup also ends with
        // a failing exit code and the seed.
        const int exceptions = Quarn::Monkey(options).Run();
        if (exceptions > 0) {
            fmt::print(stderr, "monkey: {} exceptions reached the frame loop (seed {})\n", exceptions, options.seed);
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "monkey: {} (seed {})\n", error.what(), options.seed);
        return EXIT_FAILURE;
    }
}
