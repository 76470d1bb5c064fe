#pragma once

#include "core/Math.h"

namespace Quarn {

/// A pose of the camera.
struct CameraTransformInfo {
    Vec3 position{0};
    /// Euler angles in degrees.
    Vec3 rotation{0};

    bool operator==(const CameraTransformInfo& other) const {
        return NearlyEqual(position, other.position) && NearlyEqual(rotation, other.rotation);
    }
};

} // namespace Quarn
