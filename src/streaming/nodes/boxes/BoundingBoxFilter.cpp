/*
 * Grows one box around the assets of a stream and publishes it when the stream ends. OnStreamEvent
 * widens the box in the shared settings, and OnEnd raises it to the subscribers.
 */
#include "streaming/nodes/boxes/BoundingBoxFilter.h"

#include "platform/Log.h"
#include "streaming/nodes/AssetBounds.h"

namespace Quarn {

void BoundingBoxFilter::OnStreamEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    const std::optional<Bounds> bounds = ExtentOf(asset.data.boundingBox);
    // Changes and removals are passed over, so the box never shrinks while assets stream.
    if (event != StreamEvent::Added || !bounds)
        return;
    // The first box replaces what an earlier run left in the settings. Boxes spanning 0 to 1 and
    // then 2 to 3 give 0 to 3, whatever was there before.
    if (std::exchange(m_First, false))
        m_Settings.m_GlobalBoundingBox = *bounds;
    m_Settings.m_GlobalBoundingBox.Include(*bounds);
}

void BoundingBoxFilter::OnEnd() {
    // An empty project must not report the bounds of the one before it.
    if (m_First)
        m_Settings.m_GlobalBoundingBox = {};
    Log::Debug("BB: {}", Describe(m_Settings.m_GlobalBoundingBox));
    m_Settings.onBoundsCalculated.Raise(m_Settings.m_GlobalBoundingBox);
}

} // namespace Quarn
