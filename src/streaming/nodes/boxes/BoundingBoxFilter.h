#pragma once

#include "core/Event.h"
#include "core/Geometry.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

struct BoundingBoxFilterSettings {
    /// The result.
    Bounds m_GlobalBoundingBox;
    /// After each pass over the manifests.
    Event<Bounds> onBoundsCalculated;
};

/// Finds the box around all assets that were added, for a pipeline that draws no boxes.
class BoundingBoxFilter final : public IMorvaneNodeProcessor {
public:
    explicit BoundingBoxFilter(BoundingBoxFilterSettings& settings) : m_Settings(settings) {}

    void OnStreamEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);
    void OnEnd();

private:
    BoundingBoxFilterSettings& m_Settings;
    bool m_First = true;
};

} // namespace Quarn
