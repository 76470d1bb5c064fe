/*
 * Computes each curve in closed form and keeps no state; `TweenRunner` passes in the clamped share
 * of the time elapsed and hands the result to the tween.
 */
#include "touch_ui/tweens/Tween.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Quarn {

float Ease(EaseType type, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::EaseInSine:
        return 1.0f - std::cos(t * pi / 2);
    case EaseType::EaseOutSine:
        return std::sin(t * pi / 2);
    case EaseType::EaseInOutSine:
        return -(std::cos(pi * t) - 1.0f) / 2;
    case EaseType::EaseInQuad:
        return t * t;
    case EaseType::EaseOutQuad:
        return -t * (t - 2.0f);
    case EaseType::EaseInOutQuad: {
        const float u = 2 * t;
        if (u < 1.0f)
            return u * u / 2;
        // For t = 0.75, u is 1.5 and v is 0.5, which gives 0.875.
        const float v = u - 1.0f;
        return -(v * (v - 2.0f) - 1.0f) / 2;
    }
    case EaseType::EaseInCubic:
        return t * t * t;
    case EaseType::EaseOutCubic:
        return (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + 1.0f;
    case EaseType::EaseInOutCubic: {
        const float u = 2 * t;
        if (u < 1.0f)
            return u * u * u / 2;
        // Shifted by 2, not 1: t = 0.75 gives v = -0.5 and 0.9375, and t = 1 gives v = 0 and
        // exactly 1.
        const float v = u - 2.0f;
        return (v * v * v + 2.0f) / 2;
    }
    }
    throw std::out_of_range("No such ease");
}

} // namespace Quarn
