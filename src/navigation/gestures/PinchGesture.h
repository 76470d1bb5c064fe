#pragma once

#include "navigation/gestures/Gesture.h"

namespace Quarn {

/// Two fingers moving toward or away from each other. Lengths are in pixels.
class PinchGesture final : public Gesture {
public:
    /// The distance between the fingers, its latest change, and what it was when the gesture started.
    float gap = 0;
    float gapDelta = 0;
    float startGap = 0;

    PinchGesture(Scene& scene, const InputControl& touch1, const InputControl& touch2)
        : Gesture(scene, touch1, touch2) {}

private:
    bool CanStart() const override;
    void OnStart() override;
    void UpdateGesture() override;
    float FingerDistance() const { return glm::distance(Touch1().position, Touch2().position); }
};

} // namespace Quarn
