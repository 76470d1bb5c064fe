#include "streaming/nodes/providers/DataProvider.h"

#include "engine/DrawPacing.h"
#include "platform/Log.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/FrameBudget.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncTexture.h"

namespace Quarn {
namespace {

/// Handing an instance over builds it, and the frame that draws it merges its geometry as well: about a third of a
/// frame of 50 ms, so that the building and merging of a burst together stay within it.
constexpr std::chrono::milliseconds k_HandOverBudget{16};

} // namespace

DataProvider::DataProvider(EventHub& hub, MemoryTracker& memoryTracker, SyncModelProviderPtr client,
                           const IHashProvider& hashProvider, Outputs outputs)
    : m_Hub(hub),
      m_MemTracker(memoryTracker),
      m_Client(std::move(client)),
      m_HashProvider(hashProvider),
      m_Outputs(outputs),
      m_MeshCacheCreated(hub.Subscribe<MemoryTrackerCacheCreatedEvent<Mesh>>(
          [this](const auto& created) { m_MeshesHandle = created.handle; })),
      m_InstancesExpected(hub.Subscribe<InstancesExpectedEvent>(
          [this](const InstancesExpectedEvent& expected) { MakeRoomFor(m_InstanceCache, expected.count); })) {}

void DataProvider::OnPipelineInitialized() {
    m_Fetcher = std::make_shared<ModelFetcher>(m_Client, m_HashProvider.Share());
}

void DataProvider::OnPipelineShutdown() {
    m_Pool.Cancel();
    m_AddedModels.clear();
    m_MeshCacheCreated.Reset();
    m_InstancesExpected.Reset();
    MorvaneTaskNodeProcessor::OnPipelineShutdown();
}

void DataProvider::OnStreamInstanceBegin() {
    m_Bracket.Begin();
    m_Outputs.instances.SendBegin();
}

void DataProvider::OnStreamInstanceEvent(const SyncedData<StreamInstance>& instance, StreamEvent event) {
    if (event != StreamEvent::Removed) {
        m_DownloadedInstances.Start(instance.data, std::bind_front(&ModelFetcher::FetchObjectOf, m_Fetcher));
        return;
    }
    m_DownloadedInstances.Forget(instance.key);
    if (auto removed = m_InstanceCache.extract(instance.key))
        m_Outputs.instances.SendStreamRemoved({std::move(removed.key()), std::move(removed.mapped())});
}

void DataProvider::OnStreamAssetEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    if (event == StreamEvent::Changed && m_AddedModels.contains(asset.key))
        RequestChangedItem(asset.data);
}

void DataProvider::RequestChangedItem(StreamAsset asset) {
    m_DownloadedModels.Start(std::move(asset), std::bind_front(&ModelFetcher::FetchChangedItem, m_Fetcher));
}

void DataProvider::UpdateInternal(float) {
    m_Pool.StartWorkers();
    HandOverInstances();
    // Only while instances arrive quicker than the frames can build them: a frame that waits for the network may as
    // well be drawn.
    if (m_DrawPacing && m_DownloadedInstances.FinishedCount() > 0)
        m_DrawPacing->NoteFilling();
    HandOverChangedItems();
    if (m_Bracket.TryFinish(!m_Pool.HasWaiting() && m_DownloadedModels.FinishedCount() == 0))
        m_Outputs.instances.SendEnd();
}

/// Changed items go first, so that no more instances are built from their old versions.
void DataProvider::HandOverInstances() {
    FrameBudget budget(k_HandOverBudget);
    std::size_t left = m_DownloadedInstances.FinishedCount();
    for (; left > 0 && m_DownloadedModels.FinishedCount() == 0 && budget.Allows(); --left) {
        auto result = m_DownloadedInstances.TryTake();
        if (!result)
            break;
        try {
            if (result->exception)
                std::rethrow_exception(result->exception);
            HandOverInstance(result->request, std::move(result->value));
        } catch (...) {
            const StreamInstance& failed = result->request;
            m_Hub.Broadcast(StreamingErrorEvent{failed.key, failed.boundingBox, std::current_exception()});
        }
    }
}

void DataProvider::HandOverInstance(StreamInstance instance, FetchedObject fetched) {
    for (const AssetEntryPtr& item : fetched.dependencies) {
        if (!IsConverted(item->key))
            SendItem(*item, StreamEvent::Added);
    }

    // Recorded before it is sent: a handler that throws may have built the object already, and its removal must
    // still reach it.
    const StreamKey key = instance.key;
    const auto [recorded, isNew] =
        m_InstanceCache.insert_or_assign(key, StreamInstanceData{std::move(instance), std::move(fetched.syncObject)});
    m_Outputs.instances.SendStreamEvent({key, recorded->second}, isNew ? StreamEvent::Added : StreamEvent::Changed);
}

/// When a new version cannot be fetched or converted, the old one stays on show.
void DataProvider::HandOverChangedItems() {
    while (const auto result = m_DownloadedModels.TryTake()) {
        try {
            for (const AssetEntryPtr& item : result->value)
                SendItem(*item, m_AddedModels.contains(item->key) ? StreamEvent::Changed : StreamEvent::Added);
        } catch (...) {
            Log::Exception("A changed model item cannot be shown");
        }
    }
}

/// Meshes leave their cache when memory is short; materials and textures stay.
bool DataProvider::IsConverted(const StreamKey& key) const {
    if (key.key.IsKeyFor<SyncMesh>())
        return m_MeshesHandle && m_MemTracker.ContainsKey(*m_MeshesHandle, key);
    return m_AddedModels.contains(key);
}

void DataProvider::SendItem(const AssetEntry& item, StreamEvent event) {
    m_AddedModels.insert(item.key);
    if (auto mesh = SyncModelAs<SyncMesh>(item.asset))
        m_Outputs.meshes.SendStreamEvent({item.key, std::move(mesh)}, event);
    else if (auto texture = SyncModelAs<SyncTexture>(item.asset))
        m_Outputs.textures.SendStreamEvent({item.key, std::move(texture)}, event);
    else if (auto material = SyncModelAs<SyncMaterial>(item.asset))
        m_Outputs.materials.SendStreamEvent({item.key, std::move(material)}, event);

    // An item that changed while it was on its way was not in use yet, so its change went unheeded.
    if (const auto latestHash = m_HashProvider.FindHash(item.key); latestHash && *latestHash != item.hash)
        RequestChangedItem({item.key, *latestHash, {}});
}

} // namespace Quarn
