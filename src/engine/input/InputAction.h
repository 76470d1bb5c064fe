#pragma once

#include "core/Event.h"
#include "engine/input/IInputInteraction.h"

#include <memory>
#include <vector>

namespace Quarn {

class InputBinding;

/// What a handler of an action is told.
struct ActionContext {
    /// The value of the binding that acted, scaled. Movement is the sum so far in this frame.
    InputValue value;
    /// When the input happened, in seconds of the scene's unscaled time.
    double time = 0.0;
    /// The interaction that acted; cast it to reach a gesture.
    IInputInteraction* interaction = nullptr;

    template <typename T>
    T ReadValue() const {
        return ValueAs<T>(value);
    }
    bool IsPressed() const { return Quarn::IsPressed(value); }
};

/// Something the user can do, whichever device does it. It stays at its address for as long as the `Input` system
/// lives, and any of its operations may be called from a handler.
class InputAction {
public:
    explicit InputAction(std::string name);
    ~InputAction();

    Event<ActionContext> started;
    Event<ActionContext> performed;
    /// Not raised while another binding keeps the action in progress.
    Event<ActionContext> canceled;

    const std::string& Name() const { return m_Name; }

    bool IsEnabled() const { return m_Enabled; }
    /// Disabling resets the action.
    void SetEnabled(bool enabled);
    /// Cancels whatever is in progress.
    void Reset();

    InputActionPhase Phase() const;
    bool IsInProgress() const;

    /// The present value of the most actuated binding; at rest while the action is disabled.
    InputValue Value() const;
    template <typename T>
    T ReadValue() const {
        return ValueAs<T>(Value());
    }
    bool IsPressed() const { return Quarn::IsPressed(Value()); }

private:
    friend class InputActionAsset;

    std::string m_Name;
    bool m_Enabled = false;
    std::vector<std::unique_ptr<InputBinding>> m_Bindings;
};

} // namespace Quarn
