/*
 * Turns values into ring angles and back in a straight line, formats the numbers a dial shows, and
 * measures the turn between two angles. Both mappings clamp, so input beyond the bounds lands on
 * an end of the arc.
 */
#include "touch_ui/dial/DialScaling.h"

#include "core/Math.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Quarn {
namespace {

bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::epsilon());
}

} // namespace

DefaultScaler& DefaultScaler::Shared() {
    static DefaultScaler s_Scaler;
    return s_Scaler;
}

float DefaultScaler::ValueToAngle(float minVal, float maxVal, float angularRange, float value) const {
    if (Approximately(minVal, maxVal))
        return 0.0f;
    // With bounds 0 to 10 and a range of 90, the value 7.5 gives 0.25 and so -45 degrees.
    return Lerp(-angularRange, angularRange, std::clamp((maxVal - value) / (maxVal - minVal), 0.0f, 1.0f));
}

float DefaultScaler::AngleToValue(float minVal, float maxVal, float angularRange, float angle) const {
    if (Approximately(minVal, maxVal))
        return 0.0f;
    const float t = (angularRange - angle) / (2 * angularRange);
    // An arc of no width puts every angle in its middle.
    return Lerp(minVal, maxVal, std::isnan(t) ? 0.5f : std::clamp(t, 0.0f, 1.0f));
}

DefaultConverter& DefaultConverter::Shared() {
    static DefaultConverter s_Converter;
    return s_Converter;
}

std::string DefaultConverter::ConvertTickLabels(float value) const {
    return fmt::format("{:.1f}", value);
}

std::string DefaultConverter::ConvertSelectedValLabel(float value, bool isInt) const {
    // The clamp keeps the float within what a long long can hold; casting a larger one would be
    // undefined.
    if (isInt)
        return fmt::format("{}", static_cast<long long>(std::nearbyint(std::clamp(value, -9e15f, 9e15f))));
    return fmt::format("{:.2f}", value);
}

float DeltaAngle(float from, float to) {
    // What fmod leaves is within one turn, so one correction is enough: 350 to 10 gives -340, then
    // 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    return delta;
}

} // namespace Quarn
