#pragma once

#include "engine/Window.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Scene.h"
#include "platform/Platform.h"

#include <memory>
#include <optional>

union SDL_Event;

namespace Quarn {

/// A window, the scene that is shown in it, and the loop that drives both.
class Engine {
public:
    /// Throws `DisplayError`.
    Engine(const Platform& platform, const WindowOptions& options);
    ~Engine();

    Scene& GetScene() { return m_Scene; }
    Window& GetWindow() { return m_Window; }
    void Resize(IVec2 size);

    /// Runs frames by the clock until the window is closed, the process is told to stop, or `Quit` is called.
    void Run();
    /// Ends `Run` after this frame, which is not drawn.
    void Quit() { m_Quitting = true; }

    /// One frame of the given length: events, the scene's step, drawing.
    void RunFrame(float seconds);

    /// Frames run without being drawn while this is off, as they do while the window is minimised.
    void SetDrawing(bool drawing) { m_Drawing = drawing; }
    /// Lets something else, such as a headset, set the pace in place of the window's display.
    void SetPacedExternally(bool paced) { m_PacedExternally = paced; }

    /// Goes on drawing in a new graphics context, as the frame loop does when the driver has lost the old one. Throws
    /// `DisplayError` when no context can be made.
    void RenewGraphics();

private:
    /// Until input comes or the deadline passes, whichever is first.
    void WaitForInput(std::chrono::steady_clock::time_point deadline);
    void PumpEvents();
    void OnWindowEvent(const SDL_Event& event);
    void MeasureScreen();
    void MakeCurrent();
    bool IsPictureDue();
    bool IsDrawing() const { return m_Drawing && (m_PacedExternally || !m_Window.IsOutOfSight()); }

    const Platform m_Platform;
    Window m_Window;
    std::optional<SdlInput> m_WindowInput;
    Scene m_Scene;
    Subscriptions m_Phases;
    bool m_Drawing = true;
    bool m_PacedExternally = false;
    bool m_Quitting = false;
    /// Wakes `WaitForInput` where the video driver cannot wait for events itself.
    struct Pushed;
    std::unique_ptr<Pushed> m_Pushed;
};

} // namespace Quarn
