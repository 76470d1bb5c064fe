#include "engine/Engine.h"

#include "engine/DrawPacing.h"
#include "engine/ScreenFacts.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/widgets/WidgetSystem.h"
#include "platform/Log.h"
#include "platform/Process.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace Quarn {
namespace {

using Clock = std::chrono::steady_clock;

/// Where the display does not hold the loop back, this does.
constexpr auto k_ShortestFrame = std::chrono::microseconds(1'000'000 / 144);
constexpr auto k_UndrawnFrame = std::chrono::milliseconds(33);
/// With nothing to draw and nothing filling, the loop waits this long for input before the next frame, in which work
/// of the background (sockets, downloads, timers) shows.
constexpr auto k_IdleFrame = std::chrono::milliseconds(100);

/// Folds plain values into a key, a byte at a time.
class KeyHash {
public:
    template <typename... Values>
    void Add(const Values&... values) {
        (AddBytes(&values, sizeof(values)), ...);
    }
    std::uint64_t Value() const { return m_Value; }

private:
    void AddBytes(const void* data, std::size_t size) {
        for (const auto byte : std::span(static_cast<const unsigned char*>(data), size))
            m_Value = (m_Value ^ byte) * 0x100000001B3;
    }

    std::uint64_t m_Value = 0xCBF29CE484222325;
};

/// Everything that the picture shows that can change without the camera's moving and that the engine can tell
/// without visiting the scene: the renderer's index and every edit of meshes, materials and textures, the cameras, the
/// lights and the settings.
std::uint64_t PictureKey(Scene& scene) {
    KeyHash key;
    const RenderScene& content = scene.System<RenderScene>();
    key.Add(content.Changes(), Mesh::EditsInUse(), ShaderValues::Edits(), Texture::Edits());
    for (const Camera* camera : content.cameras) {
        key.Add(camera, camera->Owner().LocalToWorld(), camera->ProjectionMatrix(), camera->viewport, camera->layers,
                camera->backdrop, camera->backdropColor, camera->backdropImage.get(), camera->target.get(),
                camera->eyes.size());
    }
    for (const Light* light : content.lights) {
        key.Add(light, light->Owner().LocalToWorld(), light->type, light->color, light->colorTemperature,
                light->intensity, light->range, light->spotAngle, light->shadows);
    }
    const RenderSettings& settings = scene.System<RenderSettings>();
    key.Add(settings.screenSize, settings.QualityIndex(), settings.sky, settings.culling, settings.isSceneCovered);
    for (const MaterialPtr& material : settings.layerMaterials)
        key.Add(material.get());
    return key.Value();
}

} // namespace

/// The off-screen video driver has no way to wait for events, and SDL's wait polls it every millisecond instead.
/// Its events are only those that this process pushes, from any thread, and a watch sees each of them as it is
/// pushed, just before it is queued.
struct Engine::Pushed {
    Pushed() { SDL_AddEventWatch(&Watch, this); }
    Pushed(const Pushed&) = delete;
    Pushed& operator=(const Pushed&) = delete;
    ~Pushed() { SDL_DelEventWatch(&Watch, this); }

    static int Watch(void* self, SDL_Event* event) {
        // SDL marks the end of each poll with an event of its own, which is no input.
        if (event->type == SDL_POLLSENTINEL)
            return 0;
        auto& pushed = *static_cast<Pushed*>(self);
        {
            const std::lock_guard lock(pushed.mutex);
            pushed.isPushed = true;
        }
        pushed.woken.notify_all();
        return 0;
    }

    static bool HasEvents() {
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) ||
               SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
    }

    void WaitUntil(Clock::time_point deadline) {
        std::unique_lock lock(mutex);
        // The watch sees a push just before its event is queued, so for a moment after a push the queue may still
        // be empty: then the queue is looked at again every millisecond for a while, since nothing wakes the wait
        // once the event is in. The flag is not cleared by finding the event, which the next push may be racing.
        std::optional<Clock::time_point> inFlightUntil;
        while (!HasEvents()) {
            const auto now = Clock::now();
            if (now >= deadline)
                return;
            if (!isPushed) {
                woken.wait_until(lock, deadline);
                continue;
            }
            if (!inFlightUntil)
                inFlightUntil = now + k_InFlight;
            if (now >= *inFlightUntil) {
                isPushed = false;
                continue;
            }
            woken.wait_until(lock, std::min({deadline, *inFlightUntil, now + std::chrono::milliseconds(1)}));
        }
    }

    /// How long a pushed event may take to reach the queue after the watch has seen it.
    static constexpr auto k_InFlight = std::chrono::milliseconds(10);

    std::mutex mutex;
    std::condition_variable woken;
    bool isPushed = false;
};

Engine::Engine(const Platform& platform, const WindowOptions& options)
    : m_Platform(platform), m_Window(options), m_WindowInput(m_Window.Native()) {
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "offscreen") == 0)
        m_Pushed = std::make_unique<Pushed>();
    MeasureScreen();
    m_Scene.System<Input>();
    m_Scene.System<WidgetSystem>().SetClipboard(m_Platform.clipboard);
    m_Phases += m_Scene.On(FramePhase::Render, [this, &renderer = m_Scene.System<Renderer>()] {
        if (m_Window.IsContextLost())
            RenewGraphics();
        DrawPacing& pacing = m_Scene.System<DrawPacing>();
        if (!IsDrawing()) {
            // What was on show is gone.
            pacing.NoteChange();
            renderer.SkipFrame();
            return;
        }
        // The window is closing: its last picture stands.
        if (m_Quitting || (!m_PacedExternally && !IsPictureDue())) {
            renderer.SkipFrame();
            return;
        }
        renderer.DrawFrame();
        m_Window.Present();
        pacing.NoteDrawn(PictureKey(m_Scene));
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
        // A headset's display waits for its next frame by itself.
        if (!m_PacedExternally && IsDrawing() && m_Scene.System<DrawPacing>().IsIdle())
            WaitForInput(frameStart + k_IdleFrame);
        else if (!m_PacedExternally)
            std::this_thread::sleep_until(frameStart + (IsDrawing() ? k_ShortestFrame : k_UndrawnFrame));
        const auto previous = std::exchange(frameStart, Clock::now());
        RunFrame(std::chrono::duration<float>(frameStart - previous).count());
    }
    m_Quitting = false;
    Log::Guarded([this] { m_Platform.events->quitting.Raise(); });
}

void Engine::WaitForInput(Clock::time_point deadline) {
    if (m_Pushed) {
        m_Pushed->WaitUntil(deadline);
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
}

void Engine::RunFrame(float seconds) {
    MakeCurrent();
    PumpEvents();
    Log::Guarded([this] { m_Platform.Update(); });
    m_Scene.Step(seconds);
    m_WindowInput->Apply(m_Scene.System<Input>());
    // After the scene has destroyed what the frame let go of.
    ReturnFreeMemoryIfAsked();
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
    // The new context's screen holds no picture.
    m_Scene.System<DrawPacing>().NoteChange();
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
    return m_Scene.System<DrawPacing>().ShouldDraw(camera ? camera->Owner().LocalToWorld() : Mat4(1),
                                                   PictureKey(m_Scene), Clock::now());
}

void Engine::MeasureScreen() {
    m_Scene.System<RenderSettings>().screenSize = m_Window.PixelSize();
    m_Scene.System<ScreenFacts>().dpi = m_Window.Dpi();
    // An off-screen window sets no rate, which leaves one that a caller gave to play a display.
    if (const float rate = m_Window.RefreshRate(); rate > 0)
        m_Scene.System<ScreenFacts>().refreshRate = rate;
}

} // namespace Quarn
