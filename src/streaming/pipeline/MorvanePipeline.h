#pragma once

#include "engine/scene/Component.h"
#include "streaming/pipeline/PipelineAsset.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "syncmodel/remote/Logger.h"
#include "syncmodel/tasks/IUpdateDelegate.h"

#include <exception>
#include <memory>

namespace Quarn {

class PipelineRunner;
class RuntimeMorvaneBootstrapper;

/// Runs a pipeline asset in a scene: it gives the nodes their frames and the scene objects that they refer to.
/// While it exists, the service clients' log reaches the program's.
class MorvanePipeline final : public Component,
                              public IUpdateDelegate,
                              public ExposedReferenceLookUp,
                              private ILogReceiver {
public:
    std::shared_ptr<PipelineAsset> pipelineAsset;

    Event<> beforeInitialize;
    Event<> afterInitialize;
    /// The failures of the tasks' background work.
    Event<std::exception_ptr> onException;

    /// Without a bootstrapper it takes the scene's when it first starts, or else adds one to its own object.
    explicit MorvanePipeline(std::shared_ptr<PipelineAsset> asset = nullptr,
                             RuntimeMorvaneBootstrapper* bootstrapper = nullptr);
    ~MorvanePipeline() override;

    /// Builds the pipeline and starts its first pass. One that is still running is shut down first.
    void InitializeAndRefreshPipeline(const SyncModelProviderPtr& provider);
    void RefreshPipeline();
    /// True while a pass is still reading the project: a refresh now would miss what has changed since it began.
    bool IsRefreshing() const;
    void ShutdownPipeline();

    /// The asset's first node of that type, whether or not the pipeline runs; none without an asset.
    template <class Node>
    Node* TryGetNode() const {
        return pipelineAsset ? pipelineAsset->TryGetNode<Node>() : nullptr;
    }

private:
    void OnUpdate() override;
    void OnDestroy() override { ShutdownPipeline(); }
    void LogReceived(Logger::Level level, const std::string& message) override;
    MorvaneBootstrapper& FindHook();

    Handle<RuntimeMorvaneBootstrapper> m_Morvane;
    std::shared_ptr<PipelineRunner> m_PipelineRunner;
    Subscription m_Failures;
};

} // namespace Quarn
