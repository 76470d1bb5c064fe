#pragma once

#include "core/Handle.h"
#include "core/Math.h"

namespace Quarn {

class Collider;
class SceneObject;

/// Where a ray or a sweep met a collider, in world space.
struct RayHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    /// Counted through all the sub-meshes in order; -1 for other shapes.
    int triangleIndex = -1;
    Handle<Collider> collider;
    Handle<SceneObject> object;
};

} // namespace Quarn
