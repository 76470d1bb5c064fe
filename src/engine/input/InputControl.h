#pragma once

#include "engine/input/InputValue.h"

namespace Quarn {

/// One button, axis, stick or touch slot. It stays at its address for as long as the `Input` system lives.
class InputControl {
public:
    const InputValue& Value() const { return m_Value; }
    bool IsPressed() const { return Quarn::IsPressed(m_Value); }
    /// The finger in a touch slot; the phase is None for any other control.
    TouchState Touch() const { return ValueAs<TouchState>(m_Value); }
    /// Whether it changed since the actions last looked.
    bool HasChanged() const { return m_HasChanged; }

private:
    friend class InputDevices;

    void Set(const InputValue& value) {
        m_HasChanged |= value != m_Value;
        m_Value = value;
    }

    InputValue m_Value = 0.0f;
    bool m_HasChanged = false;
};

} // namespace Quarn
