#pragma once

#include "core/Math.h"

#include <cstdint>
#include <memory>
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
    /// In the window system's points.
    IVec2 size{1280, 720};
    /// Draws into memory, without a display.
    bool offscreen = false;
};

/// A window whose OpenGL ES 3 context is current on the thread that made it.
class Window {
public:
    explicit Window(const WindowOptions& options);

    IVec2 PixelSize() const;
    /// What the desktop scales its own interface by, as dots per inch: 96 is unscaled.
    float Dpi() const;
    /// How many times a second the display shows a new picture, which presenting waits for; 0 off screen, where
    /// nothing waits.
    float RefreshRate() const;
    /// Minimised or hidden: nothing drawn in it can be seen.
    bool IsOutOfSight() const;
    /// Brings the window to the front, showing it if it is hidden and restoring it if it is minimised.
    void Raise();

    /// An off-screen window gets a new `Native` handle by it; the context stays.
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

    const bool m_Offscreen;
    Video m_Video;
    NativeWindow m_Window;
    std::unique_ptr<void, void (*)(void*)> m_Context{nullptr, nullptr};
    /// Which context this is among those of the process (`GlContexts`).
    std::uint64_t m_ContextNumber = 0;
    /// How the context tells that it was lost, if it can.
    enum class ResetQuery { None, Core, Khronos, Extension };
    ResetQuery m_ResetQuery = ResetQuery::None;
};

} // namespace Quarn
