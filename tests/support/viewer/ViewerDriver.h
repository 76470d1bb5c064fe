#pragma once

#include "support/engine/WidgetDriver.h"

#include <set>

struct SDL_Window;
union SDL_Event;

namespace Quarn {

class Engine;

/// A user at the window of a whole program: every event goes into SDL's queue as the window system would put it
/// there, and each frame is one of the engine's own, so input takes the program's path from the window inwards.
class ViewerDriver final : public WidgetDriver {
public:
    explicit ViewerDriver(Engine& engine);

    /// Resizes the window as the window system does when the user drags its edge: SDL reports the new size.
    void ResizeWindow(IVec2 points);

protected:
    void Queue(InputEvent event) override;

private:
    void Push(SDL_Event& event) const;
    /// SDL's place, in the window's points from the top left, of a screen pixel.
    std::pair<int, int> ToWindow(Vec2 screen) const;
    Vec2 PixelsPerPoint() const;
    /// The engine's window of the moment: an off-screen one is replaced when it is resized.
    SDL_Window& Window() const;
    std::uint32_t WindowId() const;

    Engine& m_Engine;
    std::set<MouseButton> m_HeldButtons;
    std::pair<int, int> m_Mouse{};
};

} // namespace Quarn
