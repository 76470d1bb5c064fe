/*
 * Builds a plane transform from a scene placement, undoes it for a point and finds the upright
 * bounds of a rectangle, working on two axis vectors and an origin.
 */
#include "engine/widgets/PlaneTransform.h"

namespace Quarn {

PlaneTransform PlaneTransform::From(const Placement& placement) {
    if (placement.rotation == k_NoRotation)
        return {{placement.scale.x, 0.0f}, {0.0f, placement.scale.y}, Vec2(placement.position)};
    const Mat4 matrix = placement.ToMatrix();
    return {Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])};
}

Vec2 PlaneTransform::Unapply(Vec2 point) const {
    if (IsFlat())
        return {};
    const Vec2 offset = point - origin;
    return Vec2(offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y) / Determinant();
}

Rect PlaneTransform::Bound(const Rect& rect) const {
    const Vec2 center = Apply(rect.Center());
    // Absolute values make both axes widen the bounds whatever their sign: 4 by 2 turned by 90
    // degrees reaches (1, 2) from the centre.
    const Vec2 reach = (glm::abs(xAxis) * rect.Width() + glm::abs(yAxis) * rect.Height()) / 2.0f;
    return {center - reach, center + reach};
}

} // namespace Quarn
