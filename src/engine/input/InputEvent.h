#pragma once

#include "core/Math.h"
#include "engine/input/Key.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// Positions and deltas are in screen pixels, from the bottom left with y up.

namespace Quarn {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

/// Tells one finger from the others for as long as it is down.
using TouchId = std::int64_t;

struct MouseMoveEvent {
    Vec2 position{};
    /// Keeps coming while the cursor is locked and the position stands still.
    Vec2 delta{};
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool pressed = false;
    Vec2 position{};
    /// 2 for the second click of a double click, and so on.
    int clickCount = 1;
};

/// The cursor left the window.
struct MouseLeaveEvent {};

struct WheelEvent {
    /// Positive to the right and away from the user; a touch pad sends fractions.
    Vec2 notches{};
};

struct KeyEvent {
    /// The key by its meaning in the user's layout, which is what shortcuts such as Ctrl+A go by.
    Key key = Key::Unknown;
    bool pressed = false;
    bool repeat = false;
    KeyModifiers modifiers{};
    /// The key in that place on a US keyboard, when it is known. Actions go by place, so that WASD is a cross anywhere.
    std::optional<Key> place;
};

/// Typed text, in UTF-8. It also ends a composition.
struct TextEvent {
    std::string text;
};

/// Text that an input method is still composing; empty when the composition is abandoned.
struct CompositionEvent {
    std::string text;
    /// In code points.
    int cursor = 0;
};

struct TouchEvent {
    TouchId id = 0;
    /// Began, Moved, Ended or Canceled.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};

/// The new value of a control that other code drives. The action asset names it "External/" + name.
struct ExternalControlEvent {
    std::string name;
    /// A float for a button (pressed from 0.5), a vector for a stick.
    std::variant<float, Vec2> value;
};

/// The window gained or lost the keyboard. Losing it releases every key and mouse button.
struct FocusEvent {
    bool focused = false;
};

using InputEvent = std::variant<MouseMoveEvent, MouseButtonEvent, MouseLeaveEvent, WheelEvent, KeyEvent, TextEvent,
                                CompositionEvent, TouchEvent, ExternalControlEvent, FocusEvent>;

/// The external controls that the shipped action asset binds.
namespace ExternalControls {
inline constexpr const char* k_VirtualStick = "VirtualStick";
inline constexpr const char* k_RightTrigger = "RightHand/Trigger";
inline constexpr const char* k_RightGrip = "RightHand/Grip";
inline constexpr const char* k_RightPrimaryButton = "RightHand/PrimaryButton";
inline constexpr const char* k_RightSecondaryButton = "RightHand/SecondaryButton";
} // namespace ExternalControls

} // namespace Quarn
