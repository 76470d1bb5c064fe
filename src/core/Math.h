#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// Space is left-handed and in metres: +X right, +Y up, +Z forward. Angles are in degrees.
namespace Quarn {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
/// Constructed as (w, x, y, z). `Quat{}` is all zeros; start from `k_NoRotation`.
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float k_Pi = std::numbers::pi_v<float>;
inline constexpr float k_DegreesToRadians = k_Pi / 180;
inline constexpr float k_RadiansToDegrees = 180 / k_Pi;

inline const Vec3 k_Right{1, 0, 0};
inline const Vec3 k_Up{0, 1, 0};
inline const Vec3 k_Forward{0, 0, 1};
inline const Quat k_NoRotation{1, 0, 0, 0};
inline const Mat4 k_IdentityMatrix{1.0f};

// Numbers

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Stays between `a` and `b` whatever `t` is; `glm::mix` does not.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Where `value` lies from `a` to `b`, within 0 to 1; 0 when they are equal.
float InverseLerp(float a, float b, float value);
/// `value` wrapped into 0 to `length`.
float Wrap(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float AngleDifference(float from, float to);
/// Equal but for rounding, relative to the larger magnitude.
bool NearlyEqual(float a, float b);
/// Cut toward zero. Out-of-range values saturate, and NaN gives 0.
int ToInt(double value);
/// As `ToInt`, to the nearest; ties go to the even number.
int RoundToInt(double value);

// Vectors

template <int N>
float LengthSquared(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}

/// Zero for a vector too short to have a direction.
template <int N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}

/// The equality of vectors in records; `==` is exact.
template <int N>
bool NearlyEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return LengthSquared(a - b) < 1e-10f;
}

inline bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// From 0 to 180; 0 if either vector is zero.
float Angle(const Vec3& from, const Vec3& to);
/// Positive where `AngleAxis` about `axis` would turn `from` toward `to`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Positive counter-clockwise.
float SignedAngle(const Vec2& from, const Vec2& to);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 MoveToward(const Vec3& from, const Vec3& to, float maxDistance);

// Rotations

/// A zero or non-finite quaternion gives no rotation.
Quat Normalized(const Quat& rotation);
bool NearlyEqual(const Quat& a, const Quat& b);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Roll (z) first, then pitch (x, positive looks down), then yaw (y, positive turns +Z toward +X).
Quat FromEuler(const Vec3& degrees);
/// Each angle from 0 up to 360.
Vec3 ToEuler(const Quat& rotation);
/// Turns +Z to `forward` and +Y toward `up`. A zero `forward` gives no rotation.
Quat LookRotation(const Vec3& forward, const Vec3& up = k_Up);
/// The shortest rotation from one direction to another.
Quat RotationBetween(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);
/// Along the shorter arc, with `t` held to 0 to 1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// As `Slerp`, by normalised linear blending.
Quat Nlerp(const Quat& a, const Quat& b, float t);

// Transforms

/// Scale, then rotation, then translation.
struct Placement {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};

    /// Drops any shear. A mirroring matrix gets a negative x scale.
    static Placement FromMatrix(const Mat4& matrix);
    Mat4 ToMatrix() const;

    bool operator==(const Placement&) const = default;
};

inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) {
    return Vec3(matrix * Vec4(point, 1));
}

inline Vec3 TransformVector(const Mat4& matrix, const Vec3& vector) {
    return Vec3(matrix * Vec4(vector, 0));
}

/// The unit normal of a transformed surface, right under non-uniform scale.
Vec3 TransformNormal(const Mat4& matrix, const Vec3& normal);

} // namespace Quarn
