/*
 * Turns each call into a tween with listeners and a runner that has already been started. The
 * overloads differ in where the start value comes from and which setter receives the blended
 * values; all of them end in `Run`, which fills in the tween and starts it on the host. Overloads
 * without a start value read the target's current one at the time of the call. Scene objects and
 * visuals are written through handles, while a material is shared with the listener.
 */
#include "touch_ui/tweens/TweenExtensionMethods.h"

#include "engine/render/Material.h"
#include "engine/widgets/Visual.h"

namespace Quarn::TweenExtensionMethods {
namespace {

// Used for both reading the start colour and writing the blended one, so the two cannot drift
// apart.
constexpr std::string_view k_MainColor = "_Color";

// Builds a tween of type `T`, starts it and returns its runner. `write` receives each blended
// value: from 0 to 10 over 2 seconds with the linear ease, it gets 2.5 once 0.5 seconds have
// elapsed. If the host's owner is inactive, `StartTween` writes the end value and raises
// completion before this function returns, so both callbacks must be ready to run inside the call.
template <class T, class Value, class Write>
TweenRunner<T> Run(Component& host, Value from, Value to, float duration, EaseType ease, bool ignoreTimeScale,
                   OnComplete onComplete, Write write, ColorTweenMode mode = ColorTweenMode::All) {
    T tween;
    tween.startValue = from;
    tween.targetValue = to;
    tween.SetDuration(duration);
    tween.SetIgnoreTimeScale(ignoreTimeScale);
    // Only `ColorTween` has a `tweenMode`. The branch is dropped at compile time for the other
    // types, which would not compile with it; for them `mode` has no effect.
    if constexpr (std::is_same_v<T, ColorTween>)
        tween.tweenMode = mode;
    // Has to come before `StartTween`: the tween is moved into the run there, and one without a
    // change listener writes nothing and finishes at once.
    tween.AddOnChangedCallback(std::move(write));
    // An empty `std::function` throws when called, so it is not registered as a listener.
    if (onComplete)
        tween.AddOnCompleteCallback(std::move(onComplete));
    // The runner is a local that the caller may drop. The run survives that, because the host's
    // routine shares ownership of it.
    TweenRunner<T> runner;
    runner.Init(host);
    runner.StartTween(std::move(tween), ease, true, TweenLoopType::Clamp);
    return runner;
}

/// Writes through a handle, so that a tween whose object is gone changes nothing.
template <class Value>
auto Writer(SceneObject& transform, void (SceneObject::*setter)(const Value&)) {
    // Captures the handle and the member pointer by value, since the listener runs in later
    // frames, long after the arguments of this call are gone.
    return [object = Handle<SceneObject>(&transform), setter](const Value& value) {
        if (object)
            ((*object).*setter)(value);
    };
}

} // namespace

TweenRunner<PositionTween> TweenPosition(Component& host, SceneObject& transform, Vec3 from, Vec3 to, float duration,
                                         EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    return Run<PositionTween>(host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
                              Writer(transform, &SceneObject::SetPosition));
}

TweenRunner<PositionTween> TweenPosition(Component& host, SceneObject& transform, Vec3 to, float duration,
                                         EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    // The start is read once, here. If something else moves the object during the tween, the next
    // step overwrites that with a value between the original start and `to`.
    return TweenPosition(host, transform, transform.Position(), to, duration, ease, ignoreTimeScale,
                         std::move(onComplete));
}

TweenRunner<PositionTween> TweenLocalPosition(Component& host, SceneObject& transform, Vec3 from, Vec3 to,
                                              float duration, EaseType ease, bool ignoreTimeScale,
                                              OnComplete onComplete) {
    return Run<PositionTween>(host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
                              Writer(transform, &SceneObject::SetLocalPosition));
}

TweenRunner<PositionTween> TweenLocalPosition(Component& host, SceneObject& transform, Vec3 to, float duration,
                                              EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    // Reads the local position to match the local setter; mixing in the world position would make
    // a child of a moved parent jump at the first step.
    return TweenLocalPosition(host, transform, transform.LocalPosition(), to, duration, ease, ignoreTimeScale,
                              std::move(onComplete));
}

TweenRunner<ScaleTween> TweenScale(Component& host, SceneObject& transform, Vec3 from, Vec3 to, float duration,
                                   EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    return Run<ScaleTween>(host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
                           Writer(transform, &SceneObject::SetLocalScale));
}

TweenRunner<ScaleTween> TweenScale(Component& host, SceneObject& transform, Vec3 to, float duration, EaseType ease,
                                   bool ignoreTimeScale, OnComplete onComplete) {
    return TweenScale(host, transform, transform.LocalScale(), to, duration, ease, ignoreTimeScale,
                      std::move(onComplete));
}

TweenRunner<RotationTween> TweenRotation(Component& host, SceneObject& transform, Quat from, Quat to, float duration,
                                         EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    // `RotationTween` blends with `Slerp`, so the object turns along an arc rather than through a
    // componentwise mix.
    return Run<RotationTween>(host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
                              Writer(transform, &SceneObject::SetRotation));
}

TweenRunner<RotationTween> TweenRotation(Component& host, SceneObject& transform, Quat to, float duration,
                                         EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    return TweenRotation(host, transform, transform.Rotation(), to, duration, ease, ignoreTimeScale,
                         std::move(onComplete));
}

TweenRunner<RotationTween> TweenLocalRotation(Component& host, SceneObject& transform, Quat from, Quat to,
                                              float duration, EaseType ease, bool ignoreTimeScale,
                                              OnComplete onComplete) {
    return Run<RotationTween>(host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
                              Writer(transform, &SceneObject::SetLocalRotation));
}

TweenRunner<RotationTween> TweenLocalRotation(Component& host, SceneObject& transform, Quat to, float duration,
                                              EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    return TweenLocalRotation(host, transform, transform.LocalRotation(), to, duration, ease, ignoreTimeScale,
                              std::move(onComplete));
}

TweenRunner<ColorTween> TweenColor(Component& host, std::shared_ptr<Material> material, Color from, Color to,
                                   float duration, ColorTweenMode mode, EaseType ease, bool ignoreTimeScale,
                                   OnComplete onComplete) {
    // The listener holds a share of the material, which keeps it alive as long as the run exists,
    // even if its other owners let go.
    return Run<ColorTween>(
        host, from, to, duration, ease, ignoreTimeScale, std::move(onComplete),
        [material = std::move(material)](const Color& color) { material->SetColor(k_MainColor, color); }, mode);
}

TweenRunner<ColorTween> TweenColor(Component& host, std::shared_ptr<Material> material, Color to, float duration,
                                   EaseType ease, bool ignoreTimeScale, OnComplete onComplete) {
    // Must be read before the next statement moves `material` away. The pointer is dereferenced
    // here, so it must not be null.
    const Color from = material->GetColor(k_MainColor);
    return TweenColor(host, std::move(material), from, to, duration, ColorTweenMode::All, ease, ignoreTimeScale,
                      std::move(onComplete));
}

TweenRunner<ColorTween> TweenColor(Component& host, Visual& graphic, Color to, float duration, EaseType ease,
                                   bool ignoreTimeScale, OnComplete onComplete) {
    // No mode is passed, so all four channels move, alpha included.
    return Run<ColorTween>(host, graphic.GetColor(), to, duration, ease, ignoreTimeScale, std::move(onComplete),
                           [target = Handle<Visual>(&graphic)](const Color& color) {
                               if (target)
                                   target->SetColor(color);
                           });
}

} // namespace Quarn::TweenExtensionMethods
