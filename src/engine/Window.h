#pragma once

#include "core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace Quarn {

/// There is no display, or no OpenGL ES 3 on it. The message is one line meant for the user.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title;
    /// In units of the interface: the window has `size` times the scale in pixels.
    IVec2 size{1280, 720};
    /// Pixels to a unit of the interface; without one the desktop's own scale holds.
    std::optional<float> scale;
    /// Draws into memory, without a display.
    bool offscreen = false;
};

/// A window whose OpenGL ES 3 context is current on the thread that made it.
class Window {
public:
    explicit Window(const WindowOptions& options);

    IVec2 PixelSize() const;
    /// Pixels to a unit of the interface: the scale asked for, or else the desktop's. A window system that scales
    /// windows itself tells by a window with more pixels than points; otherwise `GDK_SCALE` or Xft.dpi tell.
    float Scale() const;
    /// The scale as dots per inch: 96 is unscaled.
    float Dpi() const;
    /// How many times a second the display shows a new picture, which presenting waits for; 0 off screen, where
    /// nothing waits.
    float RefreshRate() const;
    /// Minimised or hidden: nothing drawn in it can be seen.
    bool IsOutOfSight() const;
    /// Brings the window to the front, showing it if it is hidden and restoring it if it is minimised.
    void Raise();

    /// In units of the interface, as `WindowOptions::size`. An off-screen window gets a new `Native` handle by it; the
    /// context stays.
    void Resize(IVec2 size);
    /// Throws `DisplayError` when the context cannot be made current, as after the driver lost it.
    void MakeCurrent();
    void Present();
    /// Whether the driver has lost the context, as after the graphics processor was reset. Only a context made with
    /// robust access can tell; others read as never lost.
    bool IsContextLost() const;
    /// Replaces the context with a new one, current at once. Throws `DisplayError` when none can be made.
    void RenewContext();

    SDL_Window& Native() const { return *m_Window; }

private:
    struct Video {
        explicit Video(bool offscreen);
        Video(const Video&) = delete;
        ~Video();
    };
    using NativeWindow = std::unique_ptr<SDL_Window, void (*)(SDL_Window*)>;

    static NativeWindow Open(const std::string& title, IVec2 size);
    void CreateContext();
    /// Pixels for each of the window system's points.
    float Density() const;
    /// What the desktop asks of programs that its window system does not scale.
    float DesktopScale() const;

    const bool m_Offscreen;
    Video m_Video;
    NativeWindow m_Window;
    std::unique_ptr<void, void (*)(void*)> m_Context{nullptr, nullptr};
    /// Which context this is among those of the process (`GlContexts`).
    std::uint64_t m_ContextNumber = 0;
    /// How the context tells that it was lost, if it can.
    enum class ResetQuery { None, Core, Khronos, Extension };
    ResetQuery m_ResetQuery = ResetQuery::None;
    /// None while the window system's density is the scale, which may change as the window moves between screens.
    std::optional<float> m_Scale;
};

} // namespace Quarn
