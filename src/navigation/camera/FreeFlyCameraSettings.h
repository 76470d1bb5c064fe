#pragma once

#include "core/Math.h"

namespace Quarn {

/// How the camera rig feels.
struct FreeFlyCameraSettings {
    /// Seconds to fly half the model's diagonal at the lowest and at the highest speed.
    float maxTimeToTravelMinSpeed = 30;
    float maxTimeToTravelFullSpeed = 3;
    /// Seconds from the lowest speed to the highest.
    float maxTimeToAccelerate = 5;
    float minSpeedScaling = 1;
    float maxSpeedScaling = 1;
    float accelerationScaling = 1;
    /// How much faster than it was gained the speed is lost while no key is held.
    float waitingDecelerationScaling = 4;

    Vec3 initialLookAt{0, 1, 0};
    /// Zooming in further pushes the look-at point ahead.
    float minDistanceFromLookAt = 3;
    float maxPitchAngle = 85;

    /// The time constants of the easing, in seconds.
    float positionElasticity = 0.05f;
    float rotationElasticity = 0.02f;

    /// The share of the look-at distance that one unit of input pans and zooms by. The pointer's pan input is a tenth
    /// of a pixel of a view `k_PanReferenceHeight` high; at this rate, with a field of view of 60 degrees, a pan drag
    /// keeps the point of the model at the look-at distance under the pointer: 2 tan 30° / 720 / 0.1 = 0.016.
    float panScaling = 0.016f;
    float moveOnAxisScaling = 0.05f;

    static constexpr float k_PanReferenceHeight = 720;
};

} // namespace Quarn
