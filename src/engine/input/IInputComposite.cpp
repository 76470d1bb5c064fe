/*
 * Picks the control that speaks for a composite's part when several are bound to it.
 */
#include "engine/input/IInputComposite.h"

namespace Quarn {

InputValue CompositeParts::Read(std::string_view part) const {
    const auto rank = [](const InputControl& control) {
        return std::pair(Magnitude(control.Value()), control.Touch().id);
    };
    const InputControl* best = nullptr;
    for (const auto& [name, control] : m_Controls) {
        // A tie keeps the control added first, and a part without controls reads as 0.
        if (name == part && (!best || rank(*control) > rank(*best)))
            best = control;
    }
    return best ? best->Value() : InputValue(0.0f);
}

} // namespace Quarn
