#pragma once

#include "core/Math.h"

#include <optional>

namespace Morvane {
class BoundingBoxData;
}

namespace Quarn {

/// The bounds of an item in model space, when the manifest gives any.
struct SyncBoundingBox {
    Vec3 Min{0};
    Vec3 Max{0};
    bool initialized = false;

    SyncBoundingBox() = default;
    SyncBoundingBox(Vec3 min, Vec3 max) : Min(min), Max(max), initialized(true) {}

    static SyncBoundingBox FromData(const Morvane::BoundingBoxData& data);
    /// None for a box that was never set.
    std::optional<Morvane::BoundingBoxData> ToData() const;

    bool operator==(const SyncBoundingBox& other) const { return Min == other.Min && Max == other.Max; }
};

} // namespace Quarn
