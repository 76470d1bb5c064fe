#pragma once

#include "engine/physics/RayHit.h"

#include <array>
#include <optional>

namespace Quarn {

/// Something that a `SpatialSelector` found.
struct PickResult {
    /// For a hit, the object with the mesh, which may lie below the top of its instance.
    Handle<SceneObject> object;
    /// Empty for a pick by distance.
    RayHit hit;
};

/// A triangle of a mesh, in the mesh's own coordinates.
struct HitTriangle {
    std::array<Vec3, 3> vertices{};
    /// The mean of the vertices' normals, not normalised.
    Vec3 normal{0};

    /// None unless the hit is on a mesh collider that still exists.
    static std::optional<HitTriangle> Of(const RayHit& hit);
};

} // namespace Quarn
