/*
 * Turns three opposing pairs of parts into the three axes, so that opposite parts held together
 * cancel out.
 */
#include "engine/input/Vector3Composite.h"

namespace Quarn {

Vector3Composite::Vector3Composite(const InputParameters& parameters)
    : m_Mode(static_cast<Mode>(parameters.Get("mode", 0.0f))), m_Normalize(parameters.Get("normalize", 1.0f) != 0.0f) {}

InputValue Vector3Composite::ReadValue(const CompositeParts& parts) const {
    const auto read = [&](std::string_view part) {
        return m_Mode == Mode::Analog ? parts.ReadValue<float>(part) : static_cast<float>(parts.IsPressed(part));
    };
    const Vec3 direction(read("right") - read("left"), read("up") - read("down"), read("forward") - read("backward"));
    // Analog values keep their length whatever `normalize` says. Up and forward pressed give (0,
    // 0.707, 0.707) normalized.
    return m_Mode == Mode::DigitalNormalized && m_Normalize ? Normalized(direction) : direction;
}

} // namespace Quarn
