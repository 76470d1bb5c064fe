#pragma once

#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <cstddef>
#include <memory>

namespace Quarn {

class EventHub;

/// Fetches the manifests of all sources, and announces how they differ from the last ones.
///
/// A source that drops out of the project keeps its last manifest, so nothing of it is removed.
class ProjectStreamer final : public MorvaneTaskNodeProcessor {
public:
    ProjectStreamer(EventHub& hub, SyncModelProviderPtr client, StreamAssetOutput& assetOutput);

    /// Sends the begin signal, and starts a fetch unless one is under way. A fetch that succeeds ends with the end
    /// signal.
    void Refresh();
    bool IsRefreshing() const { return CurrentRun().IsValid(); }

    const IHashProvider& Hashes() const;

private:
    struct State;

    Task<> RunInternal(CancellationToken token) override;
    void UpdateInternal(float deltaTime) override;
    void SendPendingDiffs();

    std::shared_ptr<State> m_State;
    EventHub& m_Hub;
    StreamAssetOutput& m_AssetOutput;
    /// The instances that the manifests sent so far name, and the most of them that the hub has been told of.
    std::size_t m_InstanceCount = 0;
    std::size_t m_ExpectedCount = 0;
};

} // namespace Quarn
