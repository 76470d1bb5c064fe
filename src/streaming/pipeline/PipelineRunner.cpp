/*
 * Takes one set of processors from creation through to shutdown. `m_Root` doubles as the sign that
 * a pipeline is running: it is set when creation starts and cleared first in `Shutdown`, and the
 * other steps do nothing without it.
 */
#include "streaming/pipeline/PipelineRunner.h"

#include "platform/Log.h"
#include "streaming/pipeline/PipelineAsset.h"
#include "streaming/runtime/MorvaneBootstrapper.h"
#include "syncmodel/tasks/MorvaneTask.h"

#include <utility>

namespace Quarn {

// When the hook shuts down, the pipeline goes with it, even if its owner never asks.
PipelineRunner::PipelineRunner(MorvaneBootstrapper& hook)
    : m_Hook(hook), m_HookShutdown(hook.shuttingDown.Subscribe([this] { Shutdown(); })) {}

void PipelineRunner::CreateProcessors(std::shared_ptr<PipelineAsset> asset, IUpdateDelegate& updateSource,
                                      const ExposedReferenceLookUp& resolver, const SyncModelProviderPtr& provider) {
    Shutdown();
    m_Processors.clear();
    m_Asset = std::move(asset);
    m_Root = m_Asset->TryGetNode<IMorvaneRootNode>();
    if (!m_Root) {
        Log::Error("Cannot start pipeline without a IMorvaneRootNode");
        return;
    }

    for (const auto& node : m_Asset->Nodes()) {
        const auto& processor = m_Processors.emplace_back(node->CreateProcessor(m_Hook, provider, resolver));
        if (auto* task = dynamic_cast<MorvaneTask*>(processor.get())) {
            task->SetUpdateDelegate(updateSource);
            m_Failures +=
                task->onException.Subscribe([this](const std::exception_ptr& error) { onException.Raise(error); });
        }
    }
}

void PipelineRunner::Initialize() {
    if (!m_Root)
        return;
    // A separate loop after creation, so that a processor can rely on those of later nodes.
    for (const auto& processor : m_Processors)
        processor->OnPipelineInitialized();
}

void PipelineRunner::Refresh() {
    if (m_Root)
        m_Root->Refresh();
}

void PipelineRunner::Shutdown() {
    // Makes a second or nested call return at once.
    if (!std::exchange(m_Root, nullptr))
        return;

    for (const auto& processor : m_Processors) {
        // One processor's failure must not keep the others from shutting down.
        try {
            processor->OnPipelineShutdown();
        } catch (...) {
            Log::Exception("A pipeline node failed to shut down");
        }
        if (auto* task = dynamic_cast<MorvaneTask*>(processor.get()))
            task->RemoveUpdateDelegate();
    }
    m_Failures.Clear();
    // Waits until every processor has shut down, so inputs stay bound while they finish.
    // `m_Processors` still holds them after this.
    for (const auto& node : m_Asset->Nodes())
        node->ReleaseProcessor();
}

} // namespace Quarn
