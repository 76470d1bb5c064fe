#pragma once

#include "streaming/nodes/spatial/Viewpoint.h"

#include <vector>

namespace Quarn {

/// A depth map with its ever coarser halves, in which each cell holds the farthest depth of its region. Immutable.
class DepthPyramid {
public:
    /// `depths` is a square with a side of a power of two, bottom row first, as seen from `viewpoint`.
    DepthPyramid(const Viewpoint& viewpoint, std::vector<float> depths);

    const Viewpoint& TakenFrom() const { return m_Viewpoint; }
    const std::vector<float>& Depths() const { return m_Levels.back(); }

    /// Whether everything in the rectangle, as far as it is within the view, is nearer than its nearest depth.
    bool IsDepthOccluded(const ScreenRect& area) const;

private:
    bool IsCellOccluded(const ScreenRect& area, size_t level, IVec2 cell) const;

    Viewpoint m_Viewpoint;
    /// Level i has 2^i cells a side.
    std::vector<std::vector<float>> m_Levels;
};

} // namespace Quarn
