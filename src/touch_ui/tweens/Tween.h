#pragma once

#include "core/Color.h"
#include "core/Geometry.h"
#include "core/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace Quarn {

enum class EaseType {
    Linear = 0,
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
};

enum class TweenLoopType { Clamp = 0, Loop = 1, PingPong = 2 };

/// Which channels of a colour move.
enum class ColorTweenMode { All = 0, RGB = 1, Alpha = 2 };

/// The curve at t in 0..1. Throws `std::out_of_range` for a value outside the enumeration.
float Ease(EaseType type, float t);

/// What a `TweenRunner` needs of a tween.
class ITweenValue {
public:
    virtual ~ITweenValue() = default;
    /// Hands the listeners the value at this eased fraction of the way, and raises completion at exactly 1.
    virtual void TweenValue(float floatPercentage) = 0;
    virtual bool ignoreTimeScale() const = 0;
    virtual float duration() const = 0;
    /// A tween that no one listens to is not run.
    virtual bool ValidOnChangedTarget() const = 0;
};

/// A value that moves from a start to a target. It is copied when a run starts, listeners and all.
template <class T>
class BasicTween : public ITweenValue {
public:
    using Callback = std::function<void(const T&)>;

    void AddOnChangedCallback(Callback callback) { Listeners(m_OnChangedTarget).push_back(std::move(callback)); }
    void AddOnCompleteCallback(std::function<void()> callback) {
        Listeners(m_OnCompleteTarget).push_back(std::move(callback));
    }

    void TweenValue(float floatPercentage) override {
        if (!m_OnChangedTarget)
            return;
        const T value = Blend(std::clamp(floatPercentage, 0.0f, 1.0f));
        // A listener may drop this copy's run, so the lists are walked over copies.
        for (const Callback& listener : std::vector(*m_OnChangedTarget))
            listener(value);
        if (m_OnCompleteTarget && std::abs(floatPercentage - 1.0f) < std::numeric_limits<float>::denorm_min()) {
            for (const auto& listener : std::vector(*m_OnCompleteTarget))
                listener();
        }
    }
    bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }
    float duration() const override { return m_Duration; }
    bool ValidOnChangedTarget() const override { return m_OnChangedTarget.has_value(); }

    void SetDuration(float seconds) { m_Duration = seconds; }
    /// Whether the tween runs on real time, unaffected by the time scale.
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    T startValue{};
    T targetValue{};

protected:
    virtual T Blend(float t) const {
        if constexpr (requires(T a, T b) { a - b; })
            return Lerp(startValue, targetValue, t);
        else
            return t < 1.0f ? startValue : targetValue;
    }

private:
    template <class L>
    static std::vector<L>& Listeners(std::optional<std::vector<L>>& list) {
        if (!list)
            list.emplace();
        return *list;
    }

    std::optional<std::vector<Callback>> m_OnChangedTarget;
    std::optional<std::vector<std::function<void()>>> m_OnCompleteTarget;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;
};

class FloatTween final : public BasicTween<float> {};
class PositionTween final : public BasicTween<Vec3> {};
class ScaleTween final : public BasicTween<Vec3> {};

class RotationTween final : public BasicTween<Quat> {
protected:
    Quat Blend(float t) const override { return Slerp(startValue, targetValue, t); }
};

/// Position and size move separately.
class RectTween final : public BasicTween<Rect> {
protected:
    Rect Blend(float t) const override {
        return Rect::FromSize(Lerp(startValue.min, targetValue.min, t), Lerp(startValue.Size(), targetValue.Size(), t));
    }
};

class ColorTween final : public BasicTween<Color> {
public:
    ColorTweenMode tweenMode = ColorTweenMode::All;

protected:
    Color Blend(float t) const override {
        Color color = Lerp(startValue, targetValue, t);
        if (tweenMode == ColorTweenMode::RGB)
            color.a = startValue.a;
        else if (tweenMode == ColorTweenMode::Alpha)
            color = startValue.WithAlpha(color.a);
        return color;
    }
};

} // namespace Quarn
