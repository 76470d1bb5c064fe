#pragma once

#include "streaming/nodes/converters/MemoryTrackerCacheCreatedEvent.h"
#include "streaming/nodes/providers/LatestDownloads.h"
#include "streaming/nodes/providers/ModelFetcher.h"
#include "streaming/nodes/providers/StreamBracket.h"
#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <unordered_map>
#include <unordered_set>

namespace Quarn {

class DrawPacing;
class EventHub;

/// Fetches all that an instance needs, hands it to the converters, and then announces the instance. It also fetches
/// anew the meshes, materials and textures that change while they are in use.
class DataProvider final : public MorvaneTaskNodeProcessor {
public:
    struct Outputs {
        SyncMeshOutput& meshes;
        SyncMaterialOutput& materials;
        SyncTextureOutput& textures;
        StreamInstanceDataOutput& instances;
    };

    DataProvider(EventHub& hub, MemoryTracker& memoryTracker, SyncModelProviderPtr client,
                 const IHashProvider& hashProvider, Outputs outputs);

    void OnStreamInstanceBegin();
    void OnStreamInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event);
    void OnStreamInstanceEnd() { m_Bracket.End(); }
    /// Told of the frames in which instances are on their way, so that the picture of a half-built model is redrawn
    /// less often.
    void SetDrawPacing(DrawPacing& pacing) { m_DrawPacing = &pacing; }
    void OnStreamAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event);

    void OnPipelineInitialized() override;
    void OnPipelineShutdown() override;

private:
    void UpdateInternal(float deltaTime) override;
    void RequestChangedItem(StreamAsset asset);
    void HandOverInstances();
    void HandOverInstance(StreamInstance instance, FetchedObject fetched);
    void HandOverChangedItems();
    bool IsConverted(const StreamKey& key) const;
    void SendItem(const AssetEntry& item, StreamEvent event);

    EventHub& m_Hub;
    MemoryTracker& m_MemTracker;
    SyncModelProviderPtr m_Client;
    const IHashProvider& m_HashProvider;
    Outputs m_Outputs;

    std::shared_ptr<ModelFetcher> m_Fetcher;
    DownloadPool m_Pool;
    LatestDownloads<StreamInstance, FetchedObject> m_DownloadedInstances{m_Pool};
    LatestDownloads<StreamAsset, AssetEntries> m_DownloadedModels{m_Pool};

    /// The instances, and the meshes, materials and textures, that later nodes know of.
    std::unordered_map<StreamKey, StreamInstanceData> m_InstanceCache;
    std::unordered_set<StreamKey> m_AddedModels;

    std::optional<ConverterCacheHandle<Mesh>> m_MeshesHandle;
    Subscription m_MeshCacheCreated;
    Subscription m_InstancesExpected;
    StreamBracket m_Bracket;
    DrawPacing* m_DrawPacing = nullptr;
};

} // namespace Quarn
