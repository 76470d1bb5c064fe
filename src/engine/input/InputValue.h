#pragma once

#include "engine/input/InputEvent.h"

namespace Quarn {

/// The finger in one touch slot.
struct TouchState {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::None;
    Vec2 position{};
    /// The movement so far in this frame.
    Vec2 delta{};
    Vec2 startPosition{};

    bool IsInProgress() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
    bool operator==(const TouchState&) const = default;
};

/// What a control, a composite or an action reads. A button is a float from 0 to 1.
using InputValue = std::variant<float, Vec2, Vec3, TouchState>;

/// How far a value is from rest. A finger counts 1 while it is down.
float Magnitude(const InputValue& value);

/// Whether a value, taken as a button, is down.
bool IsPressed(const InputValue& value);

/// The value when it is a `T`, else a `T` at rest.
template <typename T>
T ValueAs(const InputValue& value) {
    const T* typed = std::get_if<T>(&value);
    return typed ? *typed : T{};
}

} // namespace Quarn
