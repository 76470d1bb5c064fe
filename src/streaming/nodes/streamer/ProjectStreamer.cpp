/*
 * Fetches manifests in a background task and passes their differences on as stream events. The
 * task stores each manifest in the table and queues its diff; UpdateInternal empties the queue and
 * sends the contents to the output. Once the run has succeeded and the queue has been sent, the
 * end signal follows. The task and the processor share one State, of which the queue and the table
 * are used by both while a fetch runs.
 */
#include "streaming/nodes/streamer/ProjectStreamer.h"

#include "core/ConcurrentQueue.h"
#include "core/ThreadPool.h"
#include "platform/Log.h"
#include "platform/Process.h"
#include "services/provider/ISyncModelProvider.h"
#include "streaming/nodes/streamer/ManifestDiff.h"
#include "streaming/nodes/streamer/ManifestTable.h"
#include "streaming/runtime/EventHub.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <algorithm>
#include <chrono>

namespace Quarn {

/// What a fetch works on. The times are read once it has ended.
struct ProjectStreamer::State {
    using Milliseconds = std::chrono::duration<double, std::milli>;

    SyncModelProviderPtr client;
    std::shared_ptr<ManifestTable> manifests = std::make_shared<ManifestTable>();
    ConcurrentQueue<ManifestDiff> pendingDiffs;
    Milliseconds gettingSourcesTime{};
    Milliseconds compareManifestsTime{};

    void Fetch(const CancellationToken& token) {
        const auto started = std::chrono::steady_clock::now();
        const std::vector<SyncManifestPtr> fetched = client->GetSyncManifests(token);
        const auto received = std::chrono::steady_clock::now();

        for (const SyncManifestPtr& manifest : fetched) {
            // Cancelling between two manifests leaves those already replaced in the table, with
            // their diffs queued.
            token.ThrowIfCancelled();
            // The table is updated before the diff is queued, so whoever receives an event can
            // already look up the new hash.
            pendingDiffs.Push(manifests->Replace(*manifest));
        }
        gettingSourcesTime = received - started;
        compareManifestsTime = std::chrono::steady_clock::now() - received;
    }
};

ProjectStreamer::ProjectStreamer(EventHub& hub, SyncModelProviderPtr client, StreamAssetOutput& assetOutput)
    : m_State(std::make_shared<State>()), m_Hub(hub), m_AssetOutput(assetOutput) {
    m_State->client = std::move(client);
}

void ProjectStreamer::Refresh() {
    // What this fetch finds stays queued until UpdateInternal sends it, so the begin signal may
    // follow the start of the task.
    Run();
    m_AssetOutput.SendBegin();
}

const IHashProvider& ProjectStreamer::Hashes() const {
    return *m_State->manifests;
}

Task<> ProjectStreamer::RunInternal(CancellationToken token) {
    // The task holds its own share of the state, so a fetch still running when the processor is
    // destroyed keeps valid data.
    return RunTask([state = m_State, token] { state->Fetch(token); });
}

void ProjectStreamer::UpdateInternal(float) {
    // Asked before the queue is emptied, so that nothing can be queued behind the end signal.
    const bool hasFinished = CurrentRun().Succeeded();
    SendPendingDiffs();
    if (!hasFinished)
        return;

    // Without this the next update would find the same successful run and send the end signal
    // again.
    ForgetRun();
    Log::Info("ProjectStreamer stats - Total: {:.1f}, Getting sources: {:.1f}, Compare manifests: {:.1f}",
              (m_State->gettingSourcesTime + m_State->compareManifestsTime).count(),
              m_State->gettingSourcesTime.count(), m_State->compareManifestsTime.count());
    m_AssetOutput.SendEnd();
    // Reading the manifests and comparing them leaves hundreds of megabytes of a large project freed but resident, in
    // the arenas of the threads that read them. Handing it back walks the whole heap, so not on this thread.
    ThreadPool::Post([] { ReturnFreeMemory(); });
}

void ProjectStreamer::SendPendingDiffs() {
    if (m_State->pendingDiffs.IsEmpty())
        return;
    std::deque<ManifestDiff> diffs = m_State->pendingDiffs.TakeAll();
    // Changed assets are left out of the count, because they neither add nor remove an instance.
    const auto instancesIn = [](const std::vector<StreamAsset>& assets) {
        return static_cast<std::size_t>(std::ranges::count_if(
            assets, [](const StreamAsset& asset) { return asset.key.key.IsKeyFor<SyncObjectInstance>(); }));
    };
    // Has to happen before sendAll, which moves the assets out of the diffs.
    for (const ManifestDiff& diff : diffs)
        m_InstanceCount = m_InstanceCount + instancesIn(diff.added) - instancesIn(diff.removed);
    // Announces new maxima alone. If the count goes from 100 to 80 and then to 90, the hub hears
    // nothing more; at 110 it is told again.
    if (m_InstanceCount > m_ExpectedCount) {
        m_ExpectedCount = m_InstanceCount;
        m_Hub.Broadcast(InstancesExpectedEvent{m_InstanceCount});
    }

    // The member pointer selects which of the three lists to send. Within the braces the key is
    // copied before the asset is moved, since braced initialisers are evaluated from left to
    // right.
    const auto sendAll = [&](std::vector<StreamAsset> ManifestDiff::*list, StreamEvent event) {
        for (ManifestDiff& diff : diffs) {
            for (StreamAsset& asset : diff.*list)
                m_AssetOutput.SendStreamEvent({asset.key, std::move(asset)}, event);
        }
    };
    // One pass over the diffs for each list sends the removals of the whole batch before its first
    // addition.
    sendAll(&ManifestDiff::removed, StreamEvent::Removed);
    sendAll(&ManifestDiff::added, StreamEvent::Added);
    sendAll(&ManifestDiff::changed, StreamEvent::Changed);
}

} // namespace Quarn
