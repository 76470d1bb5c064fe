#include "engine/Engine.h"

#include "engine/DrawPacing.h"
#include "engine/ScreenFacts.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/WidgetSystem.h"
#include "platform/Log.h"
#include "platform/Process.h"

#include <SDL.h>

#include <thread>

namespace Quarn {
namespace {

using Clock = std::chrono::steady_clock;

/// Where the display does not hold the loop back, this does.
constexpr auto k_ShortestFrame = std::chrono::microseconds(1'000'000 / 144);
constexpr auto k_UndrawnFrame = std::chrono::milliseconds(33);

} // namespace

Engine::Engine(const Platform& platform, const WindowOptions& options)
    : m_Platform(platform), m_Window(options), m_WindowInput(m_Window.Native()) {
    MeasureScreen();
    m_Scene.System<Input>();
    m_Scene.System<WidgetSystem>().SetClipboard(m_Platform.clipboard);
    m_Phases += m_Scene.On(FramePhase::Render, [this, &renderer = m_Scene.System<Renderer>()] {
        if (m_Window.IsContextLost())
            RenewGraphics();
        if (!IsDrawing() || !IsPictureDue()) {
            renderer.SkipFrame();
            return;
        }
        renderer.DrawFrame();
        m_Window.Present();
    });
    // Above all after signing in in the browser, whose link comes by a second launch.
    m_Phases += m_Platform.events->launchedAgain.Subscribe([this] { m_Window.Raise(); });
}

Engine::~Engine() {
    Log::Guarded([this] { m_Window.MakeCurrent(); });
    // Components may still call the engine while they go.
    m_Scene.Clear();
}

void Engine::Resize(IVec2 size) {
    m_Window.Resize(size);
    m_WindowInput->Follow(m_Window.Native(), m_Scene.System<Input>());
    MeasureScreen();
}

void Engine::Run() {
    auto frameStart = Clock::now();
    while (!m_Quitting && !WasAskedToStop()) {
        if (!m_PacedExternally)
            std::this_thread::sleep_until(frameStart + (IsDrawing() ? k_ShortestFrame : k_UndrawnFrame));
        const auto previous = std::exchange(frameStart, Clock::now());
        RunFrame(std::chrono::duration<float>(frameStart - previous).count());
    }
    Log::Guarded([this] { m_Platform.events->quitting.Raise(); });
}

void Engine::RunFrame(float seconds) {
    MakeCurrent();
    PumpEvents();
    Log::Guarded([this] { m_Platform.Update(); });
    m_Scene.Step(seconds);
    m_WindowInput->Apply(m_Scene.System<Input>());
}

void Engine::MakeCurrent() {
    // Several engines may take turns on one thread.
    try {
        m_Window.MakeCurrent();
    } catch (const DisplayError& error) {
        Log::Warning("{}", error.what());
        RenewGraphics();
    }
}

void Engine::RenewGraphics() {
    Log::Warning("The graphics context was lost; drawing goes on in a new one");
    m_Scene.System<Renderer>().ReplaceContext([this] { m_Window.RenewContext(); });
}

void Engine::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        m_Scene.System<DrawPacing>().NoteInput(Clock::now());
        Log::Guarded([&] { OnWindowEvent(event); });
    }
    MeasureScreen();
}

void Engine::OnWindowEvent(const SDL_Event& event) {
    m_WindowInput->Forward(event, m_Scene.System<Input>());
    ApplicationEvents& events = *m_Platform.events;
    switch (event.type) {
    case SDL_QUIT:
        Quit();
        break;
    case SDL_APP_LOWMEMORY:
        events.lowMemory.Raise();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        events.pauseChanged.Raise(event.type == SDL_APP_WILLENTERBACKGROUND);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            events.focusChanged.Raise(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    default:
        break;
    }
}

bool Engine::IsPictureDue() {
    const Camera* camera = Camera::Main(m_Scene);
    return m_Scene.System<DrawPacing>().ShouldDraw(camera ? camera->Owner().LocalToWorld() : Mat4(1), Clock::now());
}

void Engine::MeasureScreen() {
    m_Scene.System<RenderSettings>().screenSize = m_Window.PixelSize();
    m_Scene.System<ScreenFacts>().dpi = m_Window.Dpi();
    // An off-screen window sets no rate, which leaves one that a caller gave to play a display.
    if (const float rate = m_Window.RefreshRate(); rate > 0)
        m_Scene.System<ScreenFacts>().refreshRate = rate;
}

} // namespace Quarn
