#pragma once

#include "navigation/gestures/Gesture.h"

namespace Quarn {

/// Two fingers moving the same way. Lengths are in pixels.
class TwoFingerDragGesture final : public Gesture {
public:
    /// The point between the fingers, and its latest change.
    Vec2 Position{0};
    Vec2 Delta{0};
    /// The collider that the first finger came down on, if any.
    Handle<SceneObject> TargetObject;

    TwoFingerDragGesture(Scene& scene, const InputControl& touch1, const InputControl& touch2)
        : Gesture(scene, touch1, touch2), Position(Midpoint()) {}

private:
    bool CanStart() const override;
    void OnStart() override;
    void UpdateGesture() override;
    Vec2 Midpoint() const { return (Touch1().position + Touch2().position) / 2.0f; }
};

} // namespace Quarn
