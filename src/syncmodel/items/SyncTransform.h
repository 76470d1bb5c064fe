#pragma once

#include "core/Math.h"

namespace Morvane {
class TransformData;
}

namespace Quarn {

/// Where an object stands relative to its parent. A mirrored one has a negative scale.
struct SyncTransform {
    static const SyncTransform Identity;

    Vec3 Position{0};
    Quat Rotation = k_NoRotation;
    Vec3 Scale{1};

    SyncTransform() = default;
    /// Normalises the rotation; one without a length becomes no rotation.
    SyncTransform(Vec3 position, Quat rotation, Vec3 scale);
    /// Takes a matrix apart. A mirror makes all three scales negative.
    explicit SyncTransform(const Mat4& matrix);

    static SyncTransform FromData(const Morvane::TransformData& data);
    Morvane::TransformData ToData() const;

    bool operator==(const SyncTransform&) const = default;
};

inline const SyncTransform SyncTransform::Identity{};

} // namespace Quarn
