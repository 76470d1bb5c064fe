/*
 * Rates boxes for the visibility search. A box is brought into world space, tested against the
 * culling rules or the far distance, and given one number made of its angle, distance and size.
 * The weighted sum is negated, so the most important box gets the lowest number.
 */
#include "streaming/nodes/spatial/VisibilityQuery.h"

namespace Quarn {
namespace {

float Sum(const Vec3& size) {
    return size.x + size.y + size.z;
}

float WorldPriority(const VisibilityQuery& query, const Bounds& box) {
    const Vec3 toBox = box.ClosestPoint(query.viewpoint.position) - query.viewpoint.position;
    const Vec3& global = query.globalBoundsSize;
    const float longestSide = std::max({global.x, global.y, global.z});

    // Gives 1 straight ahead, 0.5 at 90 degrees to the side and 0 directly behind.
    const float ahead = 1 - Angle(query.viewpoint.forward, toBox) / 180;
    // With a longest side of 100, a box 50 away gets 0.75 and one 200 away gets -3, so this term
    // has no lower bound.
    const float nearness = 1 - LengthSquared(toBox) / (longestSide * longestSide);
    const float size = Sum(box.Size()) / Sum(global);
    const float importance =
        query.priorityWeightAngle * ahead + query.priorityWeightDistance * nearness + query.priorityWeightSize * size;
    // Absurdly large or small boxes must not upset the order of the rest.
    return std::isfinite(importance) ? -importance : 0;
}

} // namespace

float VisibilityQuery::Priority(const Bounds& box) const {
    return WorldPriority(*this, box.Transformed(rootMatrix));
}

std::optional<float> VisibilityQuery::PriorityIfVisible(const Bounds& box) const {
    const Bounds inWorld = box.Transformed(rootMatrix);
    const bool isVisible = culling
                               ? culling->IsVisible(inWorld)
                               : inWorld.DistanceSquared(viewpoint.position) < viewpoint.farClip * viewpoint.farClip;
    return isVisible ? std::optional(WorldPriority(*this, inWorld)) : std::nullopt;
}

} // namespace Quarn
