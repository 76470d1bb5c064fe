/*
 * Declares the one-call tweens, grouped by what they move: world or local position, local scale,
 * world or local rotation, and the colour of a material or a visual. The host supplies the
 * routines and the clock, and the target is a separate argument, so one component can animate
 * another object. Most calls come in pairs, with an explicit start or with the target's current
 * value as the start.
 */
#pragma once

#include "touch_ui/tweens/TweenRunner.h"

namespace Quarn {

// Forward declarations are enough for the references and shared pointers below. Code that passes a
// `Visual` as a `Component` or calls its members needs the full header.
class Material;
class Visual;

/// One-call tweens of a scene object's placement or of a colour. Each returns its runner, which may be kept to stop
/// or pause the tween, or dropped: the tween then runs on, on the host's routines. The target must outlive the host.
namespace TweenExtensionMethods {

using OnComplete = std::function<void()>;

// Moves in world space. `duration` is in seconds, and zero or less goes straight to `to`. By
// default the tween runs on unscaled time and so keeps moving while the time scale is zero; pass
// `false` to let it slow down or stop with the scene.
TweenRunner<PositionTween> TweenPosition(Component& host, SceneObject& transform, Vec3 from, Vec3 to, float duration,
                                         EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                         OnComplete onComplete = {});
// Here `onComplete` follows the write of the end value, so it finds the object already at `to`. A
// tween stopped before its end does not call it.
TweenRunner<PositionTween> TweenPosition(Component& host, SceneObject& transform, Vec3 to, float duration,
                                         EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                         OnComplete onComplete = {});
// Both ends are relative to the parent, so the object still follows a parent that moves during the
// tween.
TweenRunner<PositionTween> TweenLocalPosition(Component& host, SceneObject& transform, Vec3 from, Vec3 to,
                                              float duration, EaseType ease = EaseType::Linear,
                                              bool ignoreTimeScale = true, OnComplete onComplete = {});
TweenRunner<PositionTween> TweenLocalPosition(Component& host, SceneObject& transform, Vec3 to, float duration,
                                              EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                              OnComplete onComplete = {});
// The scale is the local one; unlike position and rotation, it has no world variant.
TweenRunner<ScaleTween> TweenScale(Component& host, SceneObject& transform, Vec3 from, Vec3 to, float duration,
                                   EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                   OnComplete onComplete = {});
TweenRunner<ScaleTween> TweenScale(Component& host, SceneObject& transform, Vec3 to, float duration,
                                   EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                   OnComplete onComplete = {});
TweenRunner<RotationTween> TweenRotation(Component& host, SceneObject& transform, Quat from, Quat to, float duration,
                                         EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                         OnComplete onComplete = {});
TweenRunner<RotationTween> TweenRotation(Component& host, SceneObject& transform, Quat to, float duration,
                                         EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                         OnComplete onComplete = {});
TweenRunner<RotationTween> TweenLocalRotation(Component& host, SceneObject& transform, Quat from, Quat to,
                                              float duration, EaseType ease = EaseType::Linear,
                                              bool ignoreTimeScale = true, OnComplete onComplete = {});
TweenRunner<RotationTween> TweenLocalRotation(Component& host, SceneObject& transform, Quat to, float duration,
                                              EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                              OnComplete onComplete = {});
/// The material's main colour, "_Color".
TweenRunner<ColorTween> TweenColor(Component& host, std::shared_ptr<Material> material, Color from, Color to,
                                   float duration, ColorTweenMode mode = ColorTweenMode::All,
                                   EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                   OnComplete onComplete = {});
// Moves all channels and takes no mode. To fade alpha alone, use the overload above with
// `ColorTweenMode::Alpha` and pass the start colour, whose red, green and blue are then kept.
TweenRunner<ColorTween> TweenColor(Component& host, std::shared_ptr<Material> material, Color to, float duration,
                                   EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                   OnComplete onComplete = {});
TweenRunner<ColorTween> TweenColor(Component& host, Visual& graphic, Color to, float duration,
                                   EaseType ease = EaseType::Linear, bool ignoreTimeScale = true,
                                   OnComplete onComplete = {});

} // namespace TweenExtensionMethods
} // namespace Quarn
