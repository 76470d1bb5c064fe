#pragma once

#include "core/Math.h"

#include <array>
#include <optional>

namespace Quarn {

/// A half line. Distances along it are metres only if `direction` has length 1.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + offset = 0.
struct Plane {
    Vec3 normal{0, 1, 0};
    float offset = 0;

    static Plane Through(const Vec3& point, const Vec3& normal);

    /// Positive on the side that the normal points to.
    float DistanceTo(const Vec3& point) const { return glm::dot(normal, point) + offset; }
    Vec3 ClosestPoint(const Vec3& point) const { return point - normal * DistanceTo(point); }
    /// The distance along the ray, if it meets the plane ahead.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// A box along the axes. The default one is the single point at the origin.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    static Bounds Around(const Vec3& center, const Vec3& size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 HalfSize() const { return Size() * 0.5f; }
    std::array<Vec3, 8> Corners() const;

    void Include(const Vec3& point) { *this = {glm::min(min, point), glm::max(max, point)}; }
    void Include(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
    /// The box around all eight transformed corners.
    Bounds Transformed(const Mat4& matrix) const;

    bool Contains(const Vec3& point) const { return ClosestPoint(point) == point; }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    Vec3 ClosestPoint(const Vec3& point) const { return glm::min(glm::max(point, min), max); }
    float DistanceSquared(const Vec3& point) const { return LengthSquared(ClosestPoint(point) - point); }
    /// The distance along the ray at which it enters the box; 0 if it starts inside.
    std::optional<float> Intersect(const Ray& ray) const;

    bool operator==(const Bounds& other) const { return NearlyEqual(min, other.min) && NearlyEqual(max, other.max); }
};

/// What a camera sees: six planes whose normals point inward.
struct Frustum {
    /// Left, right, bottom, top, near, far.
    std::array<Plane, 6> planes;

    /// From a matrix into GL clip space.
    static Frustum FromMatrix(const Mat4& toClip);

    /// Never false for a box that shows; sometimes true for one near an edge that does not.
    bool Overlaps(const Bounds& bounds) const;
    bool Contains(const Bounds& bounds) const;
};

/// A rectangle with y up.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect FromSize(const Vec2& min, const Vec2& size) { return {min, min + size}; }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

} // namespace Quarn
