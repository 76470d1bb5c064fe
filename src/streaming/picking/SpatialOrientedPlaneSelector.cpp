/*
 * Filters the hits of a pick down to those on a floor or a wall, and records each accepted plane
 * on the object that was hit.
 */
#include "streaming/picking/SpatialOrientedPlaneSelector.h"

#include "engine/scene/SceneObject.h"
#include "streaming/picking/PlaneSelectionContext.h"

namespace Quarn {

void SpatialOrientedPlaneSelector::PostRaycast(std::vector<PickResult>& results) {
    // Moves the hits out first, so that `results` can be refilled during the loop.
    for (const PickResult& result : std::exchange(results, {})) {
        if (const std::optional<Plane> plane = FindAlignedPlane(result)) {
            result.object->FindOrAdd<PlaneSelectionContext>().SelectionContextList.push_back(
                {*plane, result.hit.point});
            results.push_back(result);
        }
    }
}

std::optional<Plane> SpatialOrientedPlaneSelector::FindAlignedPlane(const PickResult& result) const {
    // Exported normals are rarely exact.
    constexpr float k_Tolerance = 1e-4f;

    const std::optional<HitTriangle> triangle = HitTriangle::Of(result.hit);
    if (!triangle)
        return std::nullopt;

    const Mat4 toWorld = result.object->LocalToWorld();
    const Vec3 normal = TransformNormal(toWorld, triangle->normal);
    // The dot product with up is 1 for a floor and 0 for a wall. A ceiling gives -1 and matches
    // neither.
    const float upwardness = Orientation == Alignment::HorizontalUp ? 1.0f : 0.0f;
    // A zero normal also gives 0 and would otherwise pass as a wall.
    if (normal == Vec3(0) || std::abs(glm::dot(normal, k_Up) - upwardness) > k_Tolerance)
        return std::nullopt;
    return Plane::Through(TransformPoint(toWorld, triangle->vertices[0]), normal);
}

} // namespace Quarn
