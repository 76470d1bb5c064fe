/*
 * Converts transforms between message and struct, reading either separate position, rotation and
 * scale or a matrix. Both forms end up as the same three members, and writing uses the separate
 * form only, so a matrix does not come back as one.
 */
#include "syncmodel/items/SyncTransform.h"

#include "syncmodel/items/DataUtils.h"

#include "Mathematics.pb.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Quarn {

namespace {

// `isnormal` rejects zero, subnormal, infinite and NaN lengths, any of which would spoil the
// division. A quaternion of length 2 is halved; one of all zeros becomes `k_NoRotation`.
Quat NormalizedOrNone(Quat rotation) {
    const float length = glm::length(rotation);
    return std::isnormal(length) ? rotation / length : k_NoRotation;
}

SyncTransform FromTrs(const Morvane::TRSData& data) {
    DataUtils::Require(data.has_position(), "TRSData.position");
    DataUtils::Require(data.has_rotation(), "TRSData.rotation");
    DataUtils::Require(data.has_scale(), "TRSData.scale");
    const auto& rotation = data.rotation();
    // The `Quat` constructor takes w first, whereas the message names it last. The braces call the
    // three-argument constructor, which normalises the rotation.
    return {DataUtils::FromData(data.position()), Quat(rotation.w(), rotation.x(), rotation.y(), rotation.z()),
            DataUtils::FromData(data.scale())};
}

} // namespace

SyncTransform::SyncTransform(Vec3 position, Quat rotation, Vec3 scale)
    : Position(position), Rotation(NormalizedOrNone(rotation)), Scale(scale) {}

SyncTransform::SyncTransform(const Mat4& matrix)
    : Position(matrix[3]), Scale(glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])) {
    glm::mat3 axes(matrix);
    // A negative triple product means a mirrored matrix, which no rotation can express. Flipping
    // all three scales makes the divided axes a proper rotation again. A diagonal of -2, 3, 4 has
    // lengths 2, 3, 4 and product -24, so the scale becomes -2, -3, -4 and the axes a half turn
    // about x.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0)
        Scale = -Scale;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis scaled to 0 is left as it is, since dividing by its length would give NaN.
        if (Scale[axis] != 0)
            axes[axis] /= Scale[axis];
    }
    Rotation = glm::quat_cast(axes);
}

SyncTransform SyncTransform::FromData(const Morvane::TransformData& data) {
    // Separate values take precedence over a matrix, and a message with neither means no transform
    // at all.
    if (data.has_trs())
        return FromTrs(data.trs());
    if (data.has_matrix())
        return SyncTransform(DataUtils::FromData(data.matrix()));
    return Identity;
}

Morvane::TransformData SyncTransform::ToData() const {
    Morvane::TransformData data;
    auto& trs = *data.mutable_trs();
    *trs.mutable_position() = DataUtils::ToData(Position);
    *trs.mutable_rotation() = DataUtils::ToData(Rotation);
    *trs.mutable_scale() = DataUtils::ToData(Scale);
    return data;
}

} // namespace Quarn
