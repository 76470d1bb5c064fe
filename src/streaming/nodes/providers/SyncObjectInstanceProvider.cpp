#include "streaming/nodes/providers/SyncObjectInstanceProvider.h"

#include "engine/DrawPacing.h"
#include "streaming/nodes/providers/FetchItem.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/FrameBudget.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn {
namespace {

/// Announcing an instance is cheap, but it sets the spatial filter, the boxes and the filters to work.
constexpr std::chrono::milliseconds k_AnnounceBudget{16};

} // namespace

SyncObjectInstanceProvider::SyncObjectInstanceProvider(EventHub& hub, SyncModelProviderPtr client,
                                                       StreamInstanceOutput& output)
    : m_Hub(hub),
      m_Client(std::move(client)),
      m_Output(output),
      m_InstancesExpected(hub.Subscribe<InstancesExpectedEvent>(
          [this](const InstancesExpectedEvent& expected) { MakeRoomFor(m_Cache, expected.count); })) {}

void SyncObjectInstanceProvider::OnStreamInstanceBegin() {
    m_Bracket.Begin();
    m_Output.SendBegin();
}

void SyncObjectInstanceProvider::OnStreamInstanceEvent(const SyncedData<StreamAsset>& asset, StreamEvent event) {
    if (asset.key.key.IsKeyFor<SyncObjectInstance>()) {
        if (event == StreamEvent::Removed)
            Remove(asset.key);
        else
            EnqueueDownloadRequest(asset.data);
    } else if (event == StreamEvent::Changed && asset.key.key.IsKeyFor<SyncObject>()) {
        m_ChangedObjects.insert(asset.key);
    }
}

void SyncObjectInstanceProvider::OnPipelineShutdown() {
    m_Pool.Cancel();
    MorvaneTaskNodeProcessor::OnPipelineShutdown();
}

void SyncObjectInstanceProvider::UpdateInternal(float) {
    RequestInstancesOfChangedObjects();
    m_Pool.StartWorkers();

    // Only what has arrived by now, and only for a while: fast workers could otherwise keep the frame from ever
    // ending, and a warm cache delivers every instance of the model at once.
    FrameBudget budget(k_AnnounceBudget);
    for (std::size_t left = m_Downloads.FinishedCount(); left > 0 && budget.Allows(); --left) {
        auto result = m_Downloads.TryTake();
        if (!result)
            break;
        if (result->exception)
            m_Hub.Broadcast(StreamingErrorEvent{result->request.key, result->request.boundingBox, result->exception});
        else
            Announce(std::move(result->request), std::move(result->value));
    }

    // Instances that arrive quicker than the frames can take them.
    if (m_DrawPacing && m_Downloads.FinishedCount() > 0)
        m_DrawPacing->NoteFilling();
    if (m_Bracket.TryFinish(!m_Pool.HasWaiting() && m_Downloads.FinishedCount() == 0))
        m_Output.SendEnd();
}

void SyncObjectInstanceProvider::EnqueueDownloadRequest(StreamAsset asset) {
    if (const auto known = m_Cache.find(asset.key); known != m_Cache.end()) {
        known->second.latestHash = asset.hash;
        known->second.latestBoundingBox = asset.boundingBox;
    }
    m_Downloads.Start(std::move(asset), [client = m_Client](const StreamAsset& request,
                                                            const CancellationToken& token) {
        return std::static_pointer_cast<const SyncObjectInstance>(FetchItem(*client, request.key, request.hash, token));
    });
}

void SyncObjectInstanceProvider::Remove(const StreamKey& key) {
    m_Downloads.Forget(key);
    if (const auto removed = m_Cache.extract(key))
        Send(key, removed.mapped(), StreamEvent::Removed);
}

/// One walk over the instances for each update of the model is cheaper than an index that every instance pays for.
void SyncObjectInstanceProvider::RequestInstancesOfChangedObjects() {
    if (m_ChangedObjects.empty())
        return;
    for (auto& [key, announced] : m_Cache) {
        if (m_ChangedObjects.contains(StreamKey::FromSyncId<SyncObject>(key.source, announced.instance->ObjectId))) {
            announced.hasObjectChanged = true;
            EnqueueDownloadRequest({key, announced.latestHash, announced.latestBoundingBox});
        }
    }
    m_ChangedObjects.clear();
}

void SyncObjectInstanceProvider::Announce(StreamAsset asset, InstancePtr instance) {
    const auto [entry, isNew] = m_Cache.try_emplace(std::move(asset.key));
    auto& [key, announced] = *entry;

    const bool mustRebuild =
        !isNew && (announced.hasObjectChanged || announced.instance->ObjectId != instance->ObjectId);
    if (mustRebuild) {
        Send(key, announced, StreamEvent::Removed);
        // A limiter lets the removal and the addition of one and the same record cancel out.
        if (instance == announced.instance)
            instance = std::make_shared<SyncObjectInstance>(*instance);
    }

    announced = {std::move(instance), asset.boundingBox, std::move(asset.hash), asset.boundingBox};
    Send(key, announced, isNew || mustRebuild ? StreamEvent::Added : StreamEvent::Changed);
}

void SyncObjectInstanceProvider::Send(const StreamKey& key, const Announced& announced, StreamEvent event) const {
    m_Output.SendStreamEvent({key, {key, announced.instance, announced.boundingBox}}, event);
}

} // namespace Quarn
