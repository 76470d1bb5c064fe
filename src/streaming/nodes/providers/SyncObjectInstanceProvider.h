#pragma once

#include "core/Subscription.h"
#include "streaming/nodes/providers/LatestDownloads.h"
#include "streaming/nodes/providers/StreamBracket.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <unordered_map>
#include <unordered_set>

namespace Quarn {

class DrawPacing;
class EventHub;

/// Fetches the record of every instance that it is given, and announces it.
///
/// An instance whose object has changed is announced as removed and added again, so that later nodes rebuild it; any
/// other change lets them update it in place.
class SyncObjectInstanceProvider final : public MorvaneTaskNodeProcessor {
public:
    SyncObjectInstanceProvider(EventHub& hub, SyncModelProviderPtr client, StreamInstanceOutput& output);

    void OnStreamInstanceBegin();
    void OnStreamInstanceEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);
    void OnStreamInstanceEnd() { m_Bracket.End(); }
    /// Told of the frames that leave instances waiting, so that the picture of a half-built model is redrawn less
    /// often.
    void SetDrawPacing(DrawPacing& pacing) { m_DrawPacing = &pacing; }
    void OnPipelineShutdown() override;

private:
    using InstancePtr = std::shared_ptr<const SyncObjectInstance>;

    /// An instance that later nodes know of.
    struct Announced {
        InstancePtr instance;
        SyncBoundingBox boundingBox;
        /// From the latest manifest, which is ahead of the above while a download is under way.
        std::string latestHash;
        SyncBoundingBox latestBoundingBox;
        bool hasObjectChanged = false;
    };

    void UpdateInternal(float deltaTime) override;
    void EnqueueDownloadRequest(StreamAsset asset);
    void Remove(const StreamKey& key);
    void RequestInstancesOfChangedObjects();
    void Announce(StreamAsset asset, InstancePtr instance);
    void Send(const StreamKey& key, const Announced& announced, StreamEvent event) const;

    EventHub& m_Hub;
    SyncModelProviderPtr m_Client;
    StreamInstanceOutput& m_Output;
    DownloadPool m_Pool;
    LatestDownloads<StreamAsset, InstancePtr> m_Downloads{m_Pool};
    std::unordered_map<StreamKey, Announced> m_Cache;
    std::unordered_set<StreamKey> m_ChangedObjects;
    StreamBracket m_Bracket;
    DrawPacing* m_DrawPacing = nullptr;
    Subscription m_InstancesExpected;
};

} // namespace Quarn
