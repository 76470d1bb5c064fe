#pragma once

#include "core/Math.h"

#include <optional>

namespace Quarn {

/// The line where two planes, each given by its normal and a point, meet: none when they are (nearly) parallel.
struct PlaneLine {
    Vec3 point{0};
    Vec3 direction{0};
};
std::optional<PlaneLine> IntersectPlanes(const Vec3& normalA, const Vec3& pointA, const Vec3& normalB,
                                         const Vec3& pointB);

/// Where a line meets a plane: none when it runs along it.
std::optional<Vec3> IntersectLineWithPlane(const PlaneLine& line, const Vec3& normal, const Vec3& point);

/// The corner where wall A, wall B and the floor meet, as the wall-based placement needs it on both sides; none when
/// the three planes make no corner.
std::optional<Vec3> WallCorner(const Vec3& wallA, const Vec3& onA, const Vec3& wallB, const Vec3& onB,
                               const Vec3& floor, const Vec3& onFloor);

/// Whether two walls meet at something like a right angle, seen from above: |n_A · n_B| of the normals flattened
/// onto the floor, no more than `minPlaneNormalDot`.
bool ArePerpendicularWalls(const Vec3& normalA, const Vec3& normalB, float minPlaneNormalDot);

} // namespace Quarn
