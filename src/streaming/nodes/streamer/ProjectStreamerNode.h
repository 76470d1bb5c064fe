#pragma once

#include "core/Event.h"
#include "streaming/nodes/streamer/ProjectStreamer.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

/// For a host that wants to announce its passes over a project. The streamer itself does not raise these.
struct ProjectStreamerSettings {
    Event<> onProjectStreamBegin;
    Event<> onProjectStreamEnd;

    void OnProjectStreamBegin() const { onProjectStreamBegin.Raise(); }
    void OnProjectStreamEnd() const { onProjectStreamEnd.Raise(); }
};

/// The root of a pipeline: all that the other nodes know of the project's content comes from its output.
class ProjectStreamerNode final : public MorvaneNode<ProjectStreamer>, public IMorvaneRootNode, public IHashProvider {
public:
    StreamAssetOutput assetOutput;

    PortList Ports() override { return {{"assetOutput", assetOutput}}; }

    void Refresh() override {
        if (processor)
            processor->Refresh();
    }
    bool IsRefreshing() const override { return processor && processor->IsRefreshing(); }

    std::optional<std::string> FindHash(const StreamKey& key) const override {
        return RunningProcessor().Hashes().FindHash(key);
    }
    std::shared_ptr<const IHashProvider> Share() const override { return RunningProcessor().Hashes().Share(); }

private:
    std::shared_ptr<ProjectStreamer> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                            const ExposedReferenceLookUp&) override {
        return std::make_shared<ProjectStreamer>(hook.services.eventHub, provider, assetOutput);
    }
};

} // namespace Quarn
