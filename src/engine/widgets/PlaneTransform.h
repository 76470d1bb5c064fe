#pragma once

#include "core/Geometry.h"

namespace Quarn {

/// Moves, turns and scales points within a plane.
struct PlaneTransform {
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};
    Vec2 origin{0.0f};

    /// The placement as seen along z.
    static PlaneTransform From(const Placement& placement);
    static PlaneTransform Scaling(float scale, Vec2 origin = {}) { return {{scale, 0.0f}, {0.0f, scale}, origin}; }

    Vec2 Turn(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Vec2 Apply(Vec2 point) const { return origin + Turn(point); }
    /// The point that `Apply` takes to this one; zero if the transform flattens the plane.
    Vec2 Unapply(Vec2 point) const;
    /// The upright rectangle around a transformed one.
    Rect Bound(const Rect& rect) const;

    Vec2 Scale() const { return {glm::length(xAxis), glm::length(yAxis)}; }
    bool IsUpright() const { return xAxis.y == 0.0f && yAxis.x == 0.0f && xAxis.x > 0.0f && yAxis.y > 0.0f; }
    bool IsFlat() const { return Determinant() == 0.0f; }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    /// `inner` first, then this.
    PlaneTransform operator*(const PlaneTransform& inner) const {
        return {Turn(inner.xAxis), Turn(inner.yAxis), Apply(inner.origin)};
    }
};

} // namespace Quarn
