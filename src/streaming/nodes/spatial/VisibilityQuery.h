#pragma once

#include "streaming/nodes/spatial/CullingTest.h"

namespace Quarn {

/// All that one search for the most important objects depends on. Equal queries have equal answers, so a still scene
/// needs no search. Boxes are handed in in the model's own coordinates.
struct VisibilityQuery {
    Viewpoint viewpoint;
    Mat4 rootMatrix{1};
    /// Without it, everything within the far distance is visible.
    std::optional<CullingTest> culling;
    float priorityWeightAngle = 0;
    float priorityWeightDistance = 0;
    float priorityWeightSize = 0;
    /// Of the whole model.
    Vec3 globalBoundsSize{1};
    int maxResultsCount = 0;
    /// Changes whenever objects come, go or are unloaded.
    std::uint64_t revision = 0;

    /// Lowest for what lies ahead, is near and is large.
    float Priority(const Bounds& box) const;
    std::optional<float> PriorityIfVisible(const Bounds& box) const;

    bool operator==(const VisibilityQuery&) const = default;
};

} // namespace Quarn
