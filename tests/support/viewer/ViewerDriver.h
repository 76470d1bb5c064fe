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

protected:
    void Queue(InputEvent event) override;

private:
    void Push(SDL_Event& event) const;
    /// SDL's place, in the window's points from the top left, of a screen pixel.
    std::pair<int, int> ToWindow(Vec2 screen) const;
    Vec2 PixelsPerPoint() const;

    SDL_Window& m_Window;
    std::uint32_t m_WindowId;
    std::set<MouseButton> m_HeldButtons;
    std::pair<int, int> m_Mouse{};
};

} // namespace Quarn
