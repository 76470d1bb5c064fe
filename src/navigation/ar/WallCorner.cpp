#include "navigation/ar/WallCorner.h"

#include <cmath>

namespace Quarn {

std::optional<PlaneLine> IntersectPlanes(const Vec3& normalA, const Vec3& pointA, const Vec3& normalB,
                                         const Vec3& pointB) {
    const Vec3 direction = glm::cross(normalA, normalB);
    const Vec3 d = glm::cross(normalB, direction);
    const float denominator = glm::dot(normalA, d);
    if (std::abs(denominator) <= 0.006f)
        return std::nullopt;
    const float t = glm::dot(normalA, pointA - pointB) / denominator;
    return PlaneLine{pointB + t * d, direction};
}

std::optional<Vec3> IntersectLineWithPlane(const PlaneLine& line, const Vec3& normal, const Vec3& point) {
    const float denominator = glm::dot(line.direction, normal);
    if (denominator == 0)
        return std::nullopt;
    // The length is in units of the direction as it is, so it is applied to it as it is: walls that meet at other
    // than a right angle give a direction longer or shorter than 1.
    const float length = glm::dot(point - line.point, normal) / denominator;
    return line.point + line.direction * length;
}

std::optional<Vec3> WallCorner(const Vec3& wallA, const Vec3& onA, const Vec3& wallB, const Vec3& onB,
                               const Vec3& floor, const Vec3& onFloor) {
    const std::optional<PlaneLine> line = IntersectPlanes(wallA, onA, wallB, onB);
    return line ? IntersectLineWithPlane(*line, floor, onFloor) : std::nullopt;
}

bool ArePerpendicularWalls(const Vec3& normalA, const Vec3& normalB, float minPlaneNormalDot) {
    const Vec3 a = normalA - k_Up * glm::dot(normalA, k_Up);
    const Vec3 b = normalB - k_Up * glm::dot(normalB, k_Up);
    return std::abs(glm::dot(a, b)) <= minPlaneNormalDot;
}

} // namespace Quarn
