#pragma once

#include "core/Geometry.h"
#include "syncmodel/items/SyncBoundingBox.h"

#include <fmt/core.h>

#include <string>

namespace Quarn {

/// The space that a manifest entry takes up. None when its box is a single point, which is how a manifest says that
/// it does not know, or is not finite.
inline std::optional<Bounds> ExtentOf(const SyncBoundingBox& box) {
    if (box.Min == box.Max || !IsFinite(box.Max - box.Min))
        return std::nullopt;
    return Bounds{glm::min(box.Min, box.Max), glm::max(box.Min, box.Max)};
}

/// "[(0.0, 0.0, 0.0), (5.0, 3.0, 3.0)]", for the log.
inline std::string Describe(const Bounds& box) {
    return fmt::format("[({:.1f}, {:.1f}, {:.1f}), ({:.1f}, {:.1f}, {:.1f})]", box.min.x, box.min.y, box.min.z,
                       box.max.x, box.max.y, box.max.z);
}

} // namespace Quarn
