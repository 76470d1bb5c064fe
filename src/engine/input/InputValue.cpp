/*
 * Reduces any input value to its distance from rest, and calls it pressed from a fixed distance
 * on.
 */
#include "engine/input/InputValue.h"

namespace Quarn {

namespace {

constexpr float k_PressPoint = 0.5f;

struct MagnitudeOf {
    float operator()(const auto& numbers) const { return glm::length(numbers); }
    float operator()(const TouchState& touch) const { return touch.IsInProgress() ? 1.0f : 0.0f; }
};

} // namespace

float Magnitude(const InputValue& value) {
    return std::visit(MagnitudeOf{}, value);
}

bool IsPressed(const InputValue& value) {
    // The sign does not matter: -0.5 is down just as 0.5 is.
    return Magnitude(value) >= k_PressPoint;
}

} // namespace Quarn
