#pragma once

#include "streaming/nodes/spatial/DepthPyramid.h"

#include <memory>

namespace Quarn {

/// Everything that decides whether a box could be seen, frozen for the worker. All of it is in world space.
struct CullingTest {
    Viewpoint viewpoint;
    /// The camera's, or one for each of its eyes.
    std::vector<Frustum> frustums;
    float avoidCullingWithinSqrDistance = 0;
    /// How far, and which way, a shadow can fall.
    Vec3 shadowReach{0};
    float minScreenAreaRatio = 0;
    /// None occludes nothing.
    std::shared_ptr<const DepthPyramid> depthMap;
    float depthOffset = 0;

    bool IsVisible(Bounds box) const;

    bool operator==(const CullingTest&) const = default;
};

} // namespace Quarn
