/*
 * Tests a box from cheap to costly: near the camera, within a frustum, large enough on screen, and
 * last hidden behind the depth map. Where a projection gives no answer, the box counts as visible.
 */
#include "streaming/nodes/spatial/CullingTest.h"

namespace Quarn {
namespace {

bool IsWithinView(const Rect& rect) {
    return rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= 1 && rect.max.y <= 1;
}

bool IsOccluded(const CullingTest& test, const Bounds& box, const ScreenRect& current) {
    // The map is a frame or two old, and knows nothing of what the camera has turned toward since.
    const bool hasMoved = test.depthMap->TakenFrom().worldToClip != test.viewpoint.worldToClip;
    // After a move the box is projected as the map saw it. If it reaches beyond that view, the map
    // can't vouch for all of it.
    const auto area = hasMoved ? test.depthMap->TakenFrom().TryCalculateScreenRect(box) : current;
    if (!area || (hasMoved && !IsWithinView(area->rect)))
        return false;
    return test.depthMap->IsDepthOccluded({area->rect, area->nearestDepth - test.depthOffset});
}

} // namespace

bool CullingTest::IsVisible(Bounds box) const {
    if (box.DistanceSquared(viewpoint.position) < avoidCullingWithinSqrDistance)
        return true;

    // Covers the box and its shifted copy, so an object out of view still counts while its shadow
    // may fall into it.
    box.Include(Bounds{box.min + shadowReach, box.max + shadowReach});
    if (std::ranges::none_of(frustums, [&box](const Frustum& frustum) { return frustum.Overlaps(box); }))
        return false;
    if (minScreenAreaRatio == 0 && !depthMap)
        return true;

    const auto area = viewpoint.TryCalculateScreenRect(box);
    if (!area)
        return true;
    if (area->rect.Width() * area->rect.Height() < minScreenAreaRatio)
        return false;
    return !depthMap || !IsOccluded(*this, box, *area);
}

} // namespace Quarn
