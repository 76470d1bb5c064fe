#include "engine/Window.h"

#include "core/Text.h"
#include "engine/XftDpi.h"
#include "engine/render/gl/GlObject.h"
#include "platform/Environment.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

constexpr float k_UnscaledDpi = 96;
constexpr int k_SmallestSide = 320;
constexpr float k_SmallestScale = 0.5f;
constexpr float k_LargestScale = 4.0f;

float Bounded(float scale) {
    return std::isfinite(scale) ? std::clamp(scale, k_SmallestScale, k_LargestScale) : 1.0f;
}

[[noreturn]] void Fail(const std::string& what) {
    throw DisplayError(what + " (" + SDL_GetError() + ")");
}

std::string DesktopDrivers() {
    // Probing a display that is not there makes libwayland print a complaint of its own, so only those whose session
    // is announced are tried. With neither, SDL is still asked, and says that there is no display.
    std::string drivers;
    if (ReadEnvironment("DISPLAY"))
        drivers = "x11";
    if (ReadEnvironment("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers.empty() ? "x11" : drivers;
}

} // namespace

Window::Video::Video(bool offscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Headsets are handed an EGL context, so every window gets one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Left to choose, SDL would fall back to a driver that shows nothing. The environment still overrides ours. A hint
    // lasts for the process, so an earlier window's insistence on the off-screen driver is let go first.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : DesktopDrivers().c_str(),
                            offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("There is no display to open a window on");
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const WindowOptions& options)
    : m_Offscreen(options.offscreen), m_Video(options.offscreen), m_Window(Open(options.title, options.size)) {
    CreateContext();
    if (!m_Offscreen) {
        SDL_GL_SetSwapInterval(1);
        SDL_SetWindowMinimumSize(m_Window.get(), k_SmallestSide, k_SmallestSide);
    }
    if (options.scale)
        m_Scale = Bounded(*options.scale);
    else if (Density() <= 1)
        m_Scale = DesktopScale();
    if (PixelSize() == IVec2(glm::round(Vec2(options.size) * Scale())))
        return;
    Resize(options.size);
    if (!m_Offscreen)
        SDL_SetWindowPosition(m_Window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Window::NativeWindow Window::Open(const std::string& title, IVec2 size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    NativeWindow window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                        SDL_DestroyWindow);
    if (!window)
        Fail("No window with OpenGL ES 3 could be opened");
    return window;
}

void Window::CreateContext() {
    // A context with robust access can tell that the driver lost it, rather than end the process; not every driver
    // offers one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    m_Context = {SDL_GL_CreateContext(m_Window.get()), SDL_GL_DeleteContext};
    const bool isRobust = m_Context != nullptr;
    if (!m_Context) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        m_Context = {SDL_GL_CreateContext(m_Window.get()), SDL_GL_DeleteContext};
    }
    if (!m_Context)
        Fail("The graphics driver does not offer OpenGL ES 3");
    m_ContextNumber = GlContexts::New();
    GlContexts::SetCurrent(m_ContextNumber);

    m_ResetQuery = ResetQuery::None;
    if (isRobust && epoxy_gl_version() >= 32)
        m_ResetQuery = ResetQuery::Core;
    else if (isRobust && epoxy_has_gl_extension("GL_KHR_robustness"))
        m_ResetQuery = ResetQuery::Khronos;
    else if (isRobust && epoxy_has_gl_extension("GL_EXT_robustness"))
        m_ResetQuery = ResetQuery::Extension;
}

IVec2 Window::PixelSize() const {
    IVec2 size{};
    SDL_GL_GetDrawableSize(m_Window.get(), &size.x, &size.y);
    return size;
}

float Window::Density() const {
    IVec2 points{};
    SDL_GetWindowSize(m_Window.get(), &points.x, &points.y);
    return points.x > 0 ? static_cast<float>(PixelSize().x) / static_cast<float>(points.x) : 1;
}

float Window::DesktopScale() const {
    // Monitors misreport their physical size too often to go by it. An off-screen window belongs to no desktop.
    if (m_Offscreen)
        return 1;
    if (const auto whole = ParseNumber<int>(ReadEnvironment("GDK_SCALE").value_or("")))
        return Bounded(static_cast<float>(*whole));
    return Bounded(XftDpi(*m_Window).value_or(k_UnscaledDpi) / k_UnscaledDpi);
}

float Window::Scale() const {
    return m_Scale.value_or(Density());
}

float Window::Dpi() const {
    return k_UnscaledDpi * Scale();
}

float Window::RefreshRate() const {
    if (m_Offscreen)
        return 0;
    // Virtual displays report no rate of their own, and refresh at the usual one.
    constexpr int k_UsualRefreshRate = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_Window.get());
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    return static_cast<float>(known ? mode.refresh_rate : k_UsualRefreshRate);
}

bool Window::IsOutOfSight() const {
    return (SDL_GetWindowFlags(m_Window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::Raise() {
    if (m_Offscreen)
        return;
    const Uint32 flags = SDL_GetWindowFlags(m_Window.get());
    // Restoring alone leaves a hidden window hidden, and raising it does nothing.
    if ((flags & SDL_WINDOW_HIDDEN) != 0)
        SDL_ShowWindow(m_Window.get());
    if ((flags & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(m_Window.get());
    SDL_RaiseWindow(m_Window.get());
}

void Window::Resize(IVec2 size) {
    const Vec2 pixels = glm::round(Vec2(size) * Scale());
    if (!m_Offscreen) {
        const IVec2 points(glm::round(pixels / Density()));
        SDL_SetWindowSize(m_Window.get(), points.x, points.y);
        return;
    }
    // An off-screen surface keeps the size it was made with.
    m_Window = Open({}, IVec2(pixels));
    MakeCurrent();
}

void Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(m_Window.get(), m_Context.get()) != 0)
        Fail("The graphics context was lost");
    GlContexts::SetCurrent(m_ContextNumber);
}

bool Window::IsContextLost() const {
    switch (m_ResetQuery) {
    case ResetQuery::Core:
        return glGetGraphicsResetStatus() != GL_NO_ERROR;
    case ResetQuery::Khronos:
        return glGetGraphicsResetStatusKHR() != GL_NO_ERROR;
    case ResetQuery::Extension:
        return glGetGraphicsResetStatusEXT() != GL_NO_ERROR;
    case ResetQuery::None:
        break;
    }
    return false;
}

void Window::RenewContext() {
    m_Context.reset();
    CreateContext();
    MakeCurrent();
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Window.get());
}

} // namespace Quarn
