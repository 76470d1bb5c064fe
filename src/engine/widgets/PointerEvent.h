#pragma once

#include "core/Geometry.h"
#include "core/Handle.h"
#include "engine/input/InputEvent.h"

namespace Quarn {

class Widget;

/// What a pointer can do to a widget. `Enter` and `Exit` reach the widget under the pointer and all its ancestors.
/// The others bubble to the nearest widget that listens for them, which then keeps the pointer until it is released.
enum class PointerAction {
    Enter,
    Exit,
    Down,
    Up,
    Click,     ///< After `Up`, if the pointer was released over the widget that it pressed and dragged nothing.
    BeginDrag, ///< Placed at the press, once the pointer has moved a little. A pressed descendant gets a cancelled
               ///< `Up`.
    Drag,      ///< At most once a frame, from the frame after `BeginDrag`.
    EndDrag,   ///< After `Up`.
    Scroll,
};

enum class PointerDevice { Mouse, Touch, Ray };

/// Positions are screen points: pixels from the bottom left, y up. A canvas that stands in the world is its own screen,
/// measured in canvas units, so a control that converts with `Widget::ScreenToLocal` needs no camera.
struct PointerEvent {
    PointerDevice device = PointerDevice::Mouse;
    /// Tells fingers, or rays, from one another.
    TouchId id = 0;
    /// Fingers and rays count as the left button.
    MouseButton button = MouseButton::Left;
    Vec2 position{};
    Vec2 pressPosition{};
    /// The movement since the last `Drag`, or since the press.
    Vec2 delta{};
    /// Wheel notches, positive to the right and up.
    Vec2 scroll{};
    int clickCount = 1;
    KeyModifiers modifiers{};
    /// When the press, or for a scroll the wheel's turn, happened: the input's own time on the scene's unscaled clock,
    /// as the input actions see it, which a slow frame that brings several events at once does not blur.
    double time = 0;
    /// Set on an `Up` or `EndDrag` that the user did not mean: a scroll took the pointer, or the system did.
    bool canceled = false;
    /// The innermost widget that was hit, at the press for as long as one lasts.
    Handle<Widget> target{};

    bool IsPrimary() const { return button == MouseButton::Left; }
};

} // namespace Quarn
