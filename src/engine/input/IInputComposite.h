#pragma once

#include "engine/input/InputControl.h"

#include <string_view>
#include <vector>

namespace Quarn {

/// The controls that a binding gives its composite, by the name of the part they play.
class CompositeParts {
public:
    void Add(std::string part, const InputControl& control) { m_Controls.emplace_back(std::move(part), &control); }

    /// The value of the part's most actuated control; between fingers, the greatest id wins.
    InputValue Read(std::string_view part) const;

    template <typename T>
    T ReadValue(std::string_view part) const {
        return ValueAs<T>(Read(part));
    }
    bool IsPressed(std::string_view part) const { return Quarn::IsPressed(Read(part)); }

private:
    std::vector<std::pair<std::string, const InputControl*>> m_Controls;
};

/// Makes one value out of several controls, such as a direction out of four keys.
class IInputComposite {
public:
    virtual ~IInputComposite() = default;

    virtual InputValue ReadValue(const CompositeParts& parts) const = 0;
    /// The binding counts as actuated while this is above zero.
    virtual float EvaluateMagnitude(const CompositeParts& parts) const { return Magnitude(ReadValue(parts)); }
};

} // namespace Quarn
