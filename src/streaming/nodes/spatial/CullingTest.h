#pragma once

#include "streaming/nodes/spatial/DepthPyramid.h"

#include <memory>

namespace Quarn {

/// Exact: any movement of the camera calls for a new search.
inline bool operator==(const Frustum& a, const Frustum& b) {
    return std::ranges::equal(a.planes, b.planes, [](const Plane& one, const Plane& other) {
        return one.normal == other.normal && one.offset == other.offset;
    });
}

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
