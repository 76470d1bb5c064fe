#pragma once

#include "core/Math.h"

#include <optional>

namespace Quarn {

class Scene;

/// A place and a turn in the world.
struct ViewPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

struct ViewPoseMode {
    bool walking = false;
    bool inVR = false;
};

/// Where the room sees the local user stand, in world space. Orbiting, that is the main camera. Walking, it is the
/// walker that carries the camera, so that the avatar neither bobs with the steps nor nods with the look. In VR it is
/// the headset rig raised by its camera height, turned as the rig is. None while there is nothing to look through.
std::optional<ViewPose> LocalViewPose(Scene& scene, ViewPoseMode mode);

} // namespace Quarn
