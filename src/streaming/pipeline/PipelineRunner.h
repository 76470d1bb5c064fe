#pragma once

#include "core/Event.h"
#include "streaming/pipeline/IMorvaneNode.h"

#include <exception>
#include <memory>
#include <vector>

namespace Quarn {

class IUpdateDelegate;
class PipelineAsset;

/// One run of a pipeline asset: it makes the nodes' processors, starts them, and stops them again. Main thread only.
class PipelineRunner {
public:
    /// The failures of the tasks' background work.
    Event<std::exception_ptr> onException;

    /// The run ends with the hook at the latest, since the processors use its services.
    explicit PipelineRunner(MorvaneBootstrapper& hook);
    ~PipelineRunner() { Shutdown(); }

    /// Without a root node it logs an error and makes none, and the other operations then do nothing. An asset serves
    /// one runner at a time.
    void CreateProcessors(std::shared_ptr<PipelineAsset> asset, IUpdateDelegate& updateSource,
                          const ExposedReferenceLookUp& resolver, const SyncModelProviderPtr& provider);
    /// In the order of their nodes.
    const std::vector<std::shared_ptr<IMorvaneNodeProcessor>>& Processors() const { return m_Processors; }

    void Initialize();
    /// Starts a pass over the project's data.
    void Refresh();
    /// True while a pass is still reading the project: a `Refresh` now would miss what has changed since it began.
    bool IsRefreshing() const { return m_Root && m_Root->IsRefreshing(); }
    /// A processor that fails to stop is logged, and the others still stop.
    void Shutdown();

private:
    MorvaneBootstrapper& m_Hook;
    std::shared_ptr<PipelineAsset> m_Asset;
    /// None unless the pipeline runs.
    IMorvaneRootNode* m_Root = nullptr;
    std::vector<std::shared_ptr<IMorvaneNodeProcessor>> m_Processors;
    Subscriptions m_Failures;
    Subscription m_HookShutdown;
};

} // namespace Quarn
