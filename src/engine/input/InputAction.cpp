/*
 * Sums up an action from its bindings: the farthest phase, and the value of the one actuated most.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputBinding.h"

#include <algorithm>
#include <utility>

namespace Quarn {

InputAction::InputAction(std::string name) : m_Name(std::move(name)) {}

// Destroying the bindings needs the complete `InputBinding`, which the header only declares.
InputAction::~InputAction() = default;

void InputAction::SetEnabled(bool enabled) {
    // The flag changes first, so handlers of `canceled` already find the action disabled.
    if (std::exchange(m_Enabled, enabled) && !enabled)
        Reset();
}

void InputAction::Reset() {
    for (const auto& binding : m_Bindings)
        binding->Interrupt();
}

InputActionPhase InputAction::Phase() const {
    if (!m_Enabled)
        return InputActionPhase::Disabled;
    // Relies on the order of the enum: Started outranks Waiting, and Performed outranks both.
    auto farthest = InputActionPhase::Waiting;
    for (const auto& binding : m_Bindings)
        farthest = std::max(farthest, binding->Phase());
    return farthest;
}

bool InputAction::IsInProgress() const {
    return std::ranges::any_of(m_Bindings, &InputBinding::IsInProgress);
}

InputValue InputAction::Value() const {
    if (!m_Enabled || m_Bindings.empty())
        return 0.0f;
    return (*std::ranges::max_element(m_Bindings, {}, &InputBinding::Actuation))->Value();
}

} // namespace Quarn
