#pragma once

#include "streaming/pipeline/MorvaneTaskNodeProcessor.h"
#include "streaming/pipeline/StreamPorts.h"

#include <memory>

namespace Quarn {

/// Fetches the manifests of all sources, and announces how they differ from the last ones.
///
/// A source that drops out of the project keeps its last manifest, so nothing of it is removed.
class ProjectStreamer final : public MorvaneTaskNodeProcessor {
public:
    ProjectStreamer(SyncModelProviderPtr client, StreamAssetOutput& assetOutput);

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
    StreamAssetOutput& m_AssetOutput;
};

} // namespace Quarn
