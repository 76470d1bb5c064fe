/*
 * Turns raw ray hits into point anchors for measuring. PostRaycast drops hits without an object, a
 * collider or a triangle, moves the triangle's corners into world space, and lets
 * DetectBestPointSelection choose between the nearest corner and the hit. The anchor is left on
 * the hit object, where the caller finds it through the results.
 */
#include "review_tools/measure/AnchorSelector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quarn {

Vec3 DetectBestPointSelection(const std::array<Vec3, 3>& vertices, const Vec3& hitPoint) {
    constexpr float k_SnapDistance = 0.1f;
    const auto nearest =
        std::ranges::min_element(vertices, {}, [&](const Vec3& vertex) { return LengthSquared(vertex - hitPoint); });
    // Squares are compared, which saves the roots: a corner 0.06 away gives 0.0036 < 0.01 and is
    // taken, one 0.2 away gives 0.04 and the hit stays.
    return LengthSquared(*nearest - hitPoint) < k_SnapDistance * k_SnapDistance ? *nearest : hitPoint;
}

void AnchorSelector::PostRaycast(std::vector<PickResult>& results) {
    std::erase_if(results, [](PickResult& result) {
        SceneObject* object = result.object.Get();
        const Collider* collider = result.hit.collider.Get();
        const std::optional<HitTriangle> triangle = HitTriangle::Of(result.hit);
        if (!object || !collider || !triangle)
            return true;
        // The mesh's corners are in its own space, and the hit is in the world's.
        const SceneObject& space = collider->Owner();
        std::array<Vec3, 3> corners{};
        std::ranges::transform(triangle->vertices, corners.begin(),
                               [&](const Vec3& vertex) { return space.PointToWorld(vertex); });
        const Vec3 normal = TransformNormal(space.LocalToWorld(), triangle->normal);
        const PointAnchor anchor{reinterpret_cast<std::uintptr_t>(object), AnchorType::Point,
                                 DetectBestPointSelection(corners, result.hit.point), normal};
        object->FindOrAdd<AnchorSelectionContext>().SelectionContextList.push_back({anchor});
        return false;
    });
    // Callers may take the first result as the nearest; hits at equal distance keep their order.
    std::ranges::stable_sort(results, {}, [](const PickResult& result) { return result.hit.distance; });
}

} // namespace Quarn
