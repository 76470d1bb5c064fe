/*
 * Answers whether a screen rectangle lies behind a depth map, without reading every cell. The
 * constructor builds coarser levels from the finest down, each cell keeping the farthest depth of
 * four; a query starts at the single top cell and descends only where that cell can't settle it.
 */
#include "streaming/nodes/spatial/DepthPyramid.h"

#include <bit>

namespace Quarn {
namespace {

// `side` is that of the result; the source has twice as many cells a side, so row y starts from
// source row 2y.
std::vector<float> Halve(const std::vector<float>& finer, size_t side) {
    std::vector<float> coarser(side * side);
    for (size_t y = 0; y < side; ++y) {
        const float* lower = &finer[4 * y * side];
        const float* upper = lower + 2 * side;
        for (size_t x = 0; x < side; ++x)
            coarser[y * side + x] = std::max({lower[2 * x], lower[2 * x + 1], upper[2 * x], upper[2 * x + 1]});
    }
    return coarser;
}

} // namespace

// 16 depths have 4 trailing zero bits, which gives 4 / 2 + 1 = 3 levels with sides of 1, 2 and 4.
DepthPyramid::DepthPyramid(const Viewpoint& viewpoint, std::vector<float> depths)
    : m_Viewpoint(viewpoint), m_Levels(std::countr_zero(depths.size()) / 2 + 1) {
    m_Levels.back() = std::move(depths);
    for (size_t level = m_Levels.size() - 1; level-- > 0;)
        m_Levels[level] = Halve(m_Levels[level + 1], size_t{1} << level);
}

bool DepthPyramid::IsDepthOccluded(const ScreenRect& area) const {
    // A rectangle on the far edge must still fall into the last cell.
    const Vec2 last(std::nextafter(1.0f, 0.0f));
    const Rect inView{glm::clamp(area.rect.min, Vec2(0), last), glm::clamp(area.rect.max, Vec2(0), last)};
    return !inView.IsEmpty() && IsCellOccluded({inView, area.nearestDepth}, 0, {0, 0});
}

bool DepthPyramid::IsCellOccluded(const ScreenRect& area, size_t level, IVec2 cell) const {
    // Behind the farthest depth means behind the whole cell, so finer levels need no look.
    if (area.nearestDepth > m_Levels[level][(cell.y << level) + cell.x])
        return true;
    if (level + 1 == m_Levels.size())
        return false;

    const auto finerSide = static_cast<float>(2 << level);
    // Visits only those of the cell's four children that the rectangle touches. At level 0, x from
    // 0.3 to 0.6 times 2 gives columns 0 to 1.
    const IVec2 first = glm::max(IVec2(area.rect.min * finerSide), cell * 2);
    const IVec2 last = glm::min(IVec2(area.rect.max * finerSide), cell * 2 + 1);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            if (!IsCellOccluded(area, level + 1, {x, y}))
                return false;
        }
    }
    return true;
}

} // namespace Quarn
