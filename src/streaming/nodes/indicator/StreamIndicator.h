#pragma once

#include "core/Duration.h"
#include "core/Event.h"
#include "streaming/nodes/indicator/StreamCountData.h"
#include "streaming/pipeline/IMorvaneNode.h"
#include "syncmodel/stream/SyncedData.h"

namespace Quarn {

class Clock;

/// The counts are raised for every single event, thousands of times in some frames: listeners should only take note.
struct StreamIndicatorSettings {
    Event<> assetStreamBegin;
    Event<> assetStreamEnd;
    Event<> instanceStreamBegin;
    Event<> instanceStreamEnd;
    Event<> instanceDataStreamBegin;
    Event<> instanceDataStreamEnd;
    Event<> sceneObjectStreamBegin;
    Event<> sceneObjectStreamEnd;

    /// The scene objects that exist, and the assets that the manifests list.
    Event<int, int> sceneObjectStreamEvent;

    Event<StreamCountData> assetCountModified;
    Event<StreamCountData> instanceCountModified;
    Event<StreamCountData> sceneObjectCountModified;
};

/// Reports how far streaming has come. Its counts run on through all passes over a project.
class StreamIndicator final : public IMorvaneNodeProcessor {
public:
    StreamIndicator(const StreamIndicatorSettings& settings, const Clock& clock)
        : m_Settings(settings), m_Clock(clock) {}

    void OnPipelineInitialized() override { ResetCounts(); }

    void OnAssetEvent(StreamEvent event);
    void OnInstanceEvent(StreamEvent event);
    void OnSceneObjectBegin();
    void OnSceneObjectEvent(StreamEvent event);
    void OnSceneObjectEnd();

private:
    void ResetCounts();

    const StreamIndicatorSettings& m_Settings;
    const Clock& m_Clock;
    Duration m_Time{};
    StreamCountData m_AssetCountData;
    StreamCountData m_InstanceCountData;
    StreamCountData m_SceneObjectCountData;
};

} // namespace Quarn
