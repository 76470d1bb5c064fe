#pragma once

#include "streaming/nodes/spatial/DisplayLimit.h"
#include "streaming/nodes/spatial/TrackedObjects.h"
#include "streaming/nodes/spatial/VisibilityQuery.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

/// Spends each frame's budget of load and unload requests: what is visible comes first, and what matters least goes.
class LoadScheduler {
public:
    LoadScheduler(const SpatialFilterSettings& settings, TrackedObjects& objects, const DisplayLimit& limit,
                  const StreamAssetOutput& output)
        : m_Settings(settings), m_Objects(objects), m_Limit(limit), m_Output(output) {}

    /// Replaces the visible objects that wait for their turn; the most important is last.
    void SetObjectsToLoad(std::vector<SpatialObjectPtr> objects) { m_ObjectsToLoad = std::move(objects); }
    void Clear();

    /// Brings the number of built objects down toward the limit. Tells whether any was unloaded.
    bool Unload(float frameTime, const VisibilityQuery& view);
    void Load(float frameTime);

private:
    int Budget(float frameTime) const;
    int RoomForHiddenObjects() const;
    void FindObjectsToUnload(const VisibilityQuery& view, size_t count);
    void Request(SpatialObject& object);

    const SpatialFilterSettings& m_Settings;
    TrackedObjects& m_Objects;
    const DisplayLimit& m_Limit;
    const StreamAssetOutput& m_Output;
    /// Both are served from the back, over several frames, so an entry may have been overtaken by events.
    std::vector<SpatialObjectPtr> m_ObjectsToLoad;
    std::vector<SpatialObjectPtr> m_ObjectsToUnload;
};

} // namespace Quarn
