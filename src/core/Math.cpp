#include "core/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace Quarn {
namespace {

/// Unlike `Normalized`, keeps the direction of the tiny vectors that tiny scales give.
Vec3 Direction(const Vec3& v) {
    const glm::dvec3 precise(v);
    const double length = glm::length(precise);
    return length > 0 && std::isfinite(length) ? Vec3(precise / length) : Vec3(0);
}

Vec3 AnyPerpendicular(const Vec3& direction) {
    return Direction(glm::cross(std::abs(direction.y) < 0.9f ? k_Up : k_Right, direction));
}

} // namespace

float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

float Wrap(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped > 0 && wrapped < length ? wrapped : 0;
}

float AngleDifference(float from, float to) {
    const float turn = Wrap(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

bool NearlyEqual(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

float Angle(const Vec3& from, const Vec3& to) {
    const Vec3 a = Direction(from);
    const Vec3 b = Direction(to);
    if (a == Vec3(0) || b == Vec3(0))
        return 0;
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * k_RadiansToDegrees;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

float SignedAngle(const Vec2& from, const Vec2& to) {
    return SignedAngle(Vec3(from, 0), Vec3(to, 0), k_Forward);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const Vec3 unit = Direction(normal);
    return v - unit * glm::dot(v, unit);
}

Vec3 MoveToward(const Vec3& from, const Vec3& to, float maxDistance) {
    return glm::distance(from, to) <= maxDistance ? to : from + Direction(to - from) * maxDistance;
}

Quat Normalized(const Quat& rotation) {
    const float length = glm::length(rotation);
    return length > 0 && std::isfinite(length) ? rotation / length : k_NoRotation;
}

bool NearlyEqual(const Quat& a, const Quat& b) {
    return a == b || glm::dot(a, b) > 1 - 1e-6f;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Direction(axis);
    return unit == Vec3(0) ? k_NoRotation : glm::angleAxis(degrees * k_DegreesToRadians, unit);
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, k_Up) * AngleAxis(degrees.x, k_Right) * AngleAxis(degrees.z, k_Forward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(Normalized(rotation))));
    const double level = std::hypot(axes[2].x, axes[2].z);
    glm::dvec3 radians(std::atan2(-axes[2].y, level), 0, 0);
    if (level > 1e-5) {
        radians.y = std::atan2(axes[2].x, axes[2].z);
        radians.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are one turn; it is given as yaw.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
    }
    // Rounding noise just below zero must not come out as 359.9999.
    const auto wrap = [](double angle) {
        return std::abs(angle) < 1e-6 ? 0 : Wrap(static_cast<float>(glm::degrees(angle)), 360);
    };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Direction(forward);
    if (z == Vec3(0))
        return k_NoRotation;
    const Vec3 x = Normalized(glm::cross(Direction(up), z));
    if (x == Vec3(0))
        return RotationBetween(k_Forward, z);
    return glm::quat_cast(Mat3(x, glm::cross(z, x), z));
}

Quat RotationBetween(const Vec3& from, const Vec3& to) {
    const Vec3 axis = glm::cross(Direction(from), Direction(to));
    return AngleAxis(Angle(from, to), LengthSquared(axis) > 1e-12f ? axis : AnyPerpendicular(Direction(from)));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat turn = glm::conjugate(a) * b;
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * k_RadiansToDegrees;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return Normalized(glm::slerp(a, b, Clamp01(t)));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    return Normalized(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

Placement Placement::FromMatrix(const Mat4& matrix) {
    const Mat3 axes(matrix);
    Vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
    if (glm::determinant(glm::dmat3(axes)) < 0)
        scale.x = -scale.x;
    return {Vec3(matrix[3]), LookRotation(axes[2], axes[1]), scale};
}

Mat4 Placement::ToMatrix() const {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Vec3 TransformNormal(const Mat4& matrix, const Vec3& normal) {
    return Direction(Vec3(glm::transpose(glm::inverse(glm::dmat3(Mat3(matrix)))) * glm::dvec3(normal)));
}

} // namespace Quarn
