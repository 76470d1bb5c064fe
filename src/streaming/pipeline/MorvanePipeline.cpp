/*
 * Ties one pipeline run to the life of a scene component. Starting builds a runner, has it create
 * and initialize the processors and begins the first pass; each frame then reaches them through
 * the `update` event. Failures come back through the runner to `onException`.
 */
#include "streaming/pipeline/MorvanePipeline.h"

#include "engine/scene/Scene.h"
#include "platform/Log.h"
#include "streaming/pipeline/PipelineRunner.h"
#include "streaming/runtime/FrameBudget.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"

namespace Quarn {
namespace {

/// What the processors' bursts may take together in one frame, out of their own budgets of 8 to 16 ms each.
constexpr auto k_BurstsPerFrame = std::chrono::milliseconds(28);

} // namespace

// `Component` is the first base, so it is already built when the look-up base asks for its scene.
MorvanePipeline::MorvanePipeline(std::shared_ptr<PipelineAsset> asset, RuntimeMorvaneBootstrapper* bootstrapper)
    : ExposedReferenceLookUp(GetScene()), pipelineAsset(std::move(asset)), m_Morvane(bootstrapper) {
    Logger::AddReceiver(*this);
}

MorvanePipeline::~MorvanePipeline() {
    Logger::RemoveReceiver(*this);
}

void MorvanePipeline::InitializeAndRefreshPipeline(const SyncModelProviderPtr& provider) {
    if (!pipelineAsset) {
        Log::Error("Unable start pipeline. Please assign a Pipeline Asset.");
        return;
    }
    ShutdownPipeline();
    beforeInitialize.Raise();

    // A new runner for each start.
    m_PipelineRunner = std::make_shared<PipelineRunner>(FindHook());
    // Subscribed before any processor exists, so failures during creation are passed on too.
    m_Failures =
        m_PipelineRunner->onException.Subscribe([this](const std::exception_ptr& error) { onException.Raise(error); });
    // An asset without a root node leaves the runner idle: the calls that follow do nothing, yet
    // `afterInitialize` is still raised.
    m_PipelineRunner->CreateProcessors(pipelineAsset, *this, *this, provider);
    m_PipelineRunner->Initialize();

    afterInitialize.Raise();
    RefreshPipeline();
}

void MorvanePipeline::RefreshPipeline() {
    if (m_PipelineRunner)
        m_PipelineRunner->Refresh();
}

bool MorvanePipeline::IsRefreshing() const {
    return m_PipelineRunner && m_PipelineRunner->IsRefreshing();
}

void MorvanePipeline::ShutdownPipeline() {
    // Empties the member first, so a call made from within the shutdown finds nothing to do.
    if (const auto runner = std::exchange(m_PipelineRunner, nullptr))
        runner->Shutdown();
}

void MorvanePipeline::OnUpdate() {
    // A listener may close the project while a processor is still on the stack.
    const std::shared_ptr<PipelineRunner> keepProcessors = m_PipelineRunner;
    // Has to stay in scope around `Raise`, since the processors' steps run inside it.
    const FrameBudget::Frame bursts(k_BurstsPerFrame);
    update.Raise(Time().unscaledDelta);
}

void MorvanePipeline::LogReceived(Logger::Level level, const std::string& message) {
    // Fatal is written as an error, and levels other than these and Warn as information.
    if (level == Logger::Level::Error || level == Logger::Level::Fatal)
        Log::Write(Log::Level::Error, message);
    else
        Log::Write(level == Logger::Level::Warn ? Log::Level::Warning : Log::Level::Info, message);
}

// Keeps what it finds or adds, so later starts use the same bootstrapper.
MorvaneBootstrapper& MorvanePipeline::FindHook() {
    if (!m_Morvane)
        m_Morvane = GetScene().FindComponent<RuntimeMorvaneBootstrapper>();
    if (!m_Morvane)
        m_Morvane = Owner().Add<RuntimeMorvaneBootstrapper>();
    return m_Morvane->Hook();
}

} // namespace Quarn
