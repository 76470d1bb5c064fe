#include "core/Geometry.h"

#include <limits>

namespace Quarn {
namespace {

/// How far the box reaches from its centre along the plane's normal.
float Reach(const Bounds& bounds, const Plane& plane) {
    return glm::dot(bounds.HalfSize(), glm::abs(plane.normal));
}

} // namespace

Plane Plane::Through(const Vec3& point, const Vec3& normal) {
    const Vec3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (approach == 0)
        return std::nullopt;
    const float distance = -DistanceTo(ray.origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::array<Vec3, 8> Bounds::Corners() const {
    std::array<Vec3, 8> corners;
    for (size_t index = 0; index < corners.size(); ++index)
        corners[index] = {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    return corners;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Bounds result{Vec3(matrix[3]), Vec3(matrix[3])};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 low = Vec3(matrix[axis]) * min[axis];
        const Vec3 high = Vec3(matrix[axis]) * max[axis];
        result.min += glm::min(low, high);
        result.max += glm::max(low, high);
    }
    return result;
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (ray.direction[axis] == 0) {
            if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis])
                return std::nullopt;
            continue;
        }
        const float toMin = (min[axis] - ray.origin[axis]) / ray.direction[axis];
        const float toMax = (max[axis] - ray.origin[axis]) / ray.direction[axis];
        enter = std::max(enter, std::min(toMin, toMax));
        leave = std::min(leave, std::max(toMin, toMax));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Frustum Frustum::FromMatrix(const Mat4& toClip) {
    const Mat4 rows = glm::transpose(toClip);
    Frustum frustum;
    for (int index = 0; index < 6; ++index) {
        const Vec4 plane = index % 2 == 0 ? rows[3] + rows[index / 2] : rows[3] - rows[index / 2];
        const float length = glm::length(Vec3(plane));
        // An endless projection has no far plane; a zero one lets everything through.
        frustum.planes[index] = length > 0 ? Plane{Vec3(plane) / length, plane.w / length} : Plane{Vec3(0), 0};
    }
    return frustum;
}

bool Frustum::Overlaps(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    return std::ranges::all_of(planes, [&](const Plane& p) { return p.DistanceTo(center) >= -Reach(bounds, p); });
}

bool Frustum::Contains(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    return std::ranges::all_of(planes, [&](const Plane& p) { return p.DistanceTo(center) >= Reach(bounds, p); });
}

} // namespace Quarn
