#pragma once

#include "core/Geometry.h"
#include "engine/input/InputEvent.h"

union SDL_Event;
struct SDL_Window;

namespace Quarn {

class Input;

/// A window's size in the two units that differ on a dense display.
struct WindowExtent {
    Vec2 points;
    Vec2 pixels;
};

/// What an SDL event means as input, if anything. This is the one place where y is flipped.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const WindowExtent& extent);

/// Connects a window to an `Input`, in both directions.
class SdlInput {
public:
    /// Also stops SDL from imitating a mouse with fingers, or a finger with the mouse.
    explicit SdlInput(SDL_Window& window);

    /// Queues the event on the input if it is one of its kind. It frees the text of an extended composition event.
    void Forward(const SDL_Event& event, Input& input);
    /// Carries out the text input and the cursor lock that the input asks for. Call it after each frame.
    void Apply(const Input& input);
    /// Takes over a window that replaces the last one, of another size, with the pointer where it was.
    void Follow(SDL_Window& window, Input& input);

private:
    WindowExtent Extent() const;
    void ApplyTextInput(const std::optional<Rect>& area);
    /// A window's y runs down and the screen's up, so a resize moves the screen place of a pointer that stays put.
    void PlacePointerAgain(Input& input) const;

    SDL_Window* m_Window;
    std::optional<Rect> m_TextInputArea;
    bool m_CursorLocked = false;
    /// Where the mouse was last seen, in the window's points from its top left.
    std::optional<IVec2> m_Mouse;
};

} // namespace Quarn
