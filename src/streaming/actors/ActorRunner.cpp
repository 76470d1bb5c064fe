/*
 * Builds a private copy of a pipeline graph, feeds it from a sync client or a given provider, and
 * drives it with the bootstrapper's ticks. Instantiate replaces any earlier graph,
 * StartActorSystem initializes the new one, and Tick then passes on update requests and frames.
 * Update requests reach the graph through the bridge, from the application or from the client's
 * manifest notices.
 */
#include "streaming/actors/ActorRunner.h"

#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/provider/MorvaneClient.h"
#include "streaming/pipeline/PipelineRunner.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <filesystem>

namespace Quarn {

ActorRunner& ActorRunner::Of(MorvaneBootstrapper& hook) {
    // The cast below relies on this slot holding nothing but an ActorRunner.
    if (!hook.systems.actorRunner)
        hook.systems.actorRunner.reset(new ActorRunner(hook));
    return static_cast<ActorRunner&>(*hook.systems.actorRunner);
}

ActorRunner::~ActorRunner() {
    Shutdown();
}

void ActorRunner::Instantiate(const PipelineAsset& setup, const QuarnProject& project,
                              const ExposedReferenceLookUp& resolver, const QuarnUser& user,
                              const ProjectServer& projectServer) {
    // Ends the old connection before the new one is made.
    Shutdown();
    const PlayerStorage storage = projectServer.OpenStorage();
    auto client = std::make_shared<MorvaneClient>(m_Frames, user, storage, project, projectServer);
    Instantiate(setup, client, resolver);

    // Stored only now, because the inner Instantiate calls Shutdown, which would dispose of a
    // client already held here.
    m_Client = std::move(client);
    m_Subscriptions += m_Client->manifestUpdated.Subscribe([this] { m_Bridge.OnManifestUpdated(); });
    try {
        storage.SaveProjectData(project);
    } catch (const std::filesystem::filesystem_error& error) {
        // As on the pipeline path: the project still opens, and the client tells the user when its items cannot be
        // kept either.
        Log::Warning("The record of the project cannot be stored: {}", error.code().message());
    }
}

void ActorRunner::Instantiate(const PipelineAsset& setup, const SyncModelProviderPtr& provider,
                              const ExposedReferenceLookUp& resolver) {
    Shutdown();
    const std::shared_ptr<PipelineAsset> graph = setup.Clone();
    m_System = std::make_shared<PipelineRunner>(m_Hook);
    m_Subscriptions += m_System->onException.Subscribe([this](const auto& error) { onException.Raise(error); });
    m_System->CreateProcessors(graph, m_Frames, resolver, provider);
    m_Bridge.Attach(graph);
}

void ActorRunner::StartActorSystem() {
    m_IsRunning = m_System != nullptr;
    // Initializes a graph once; starting again after a stop only resumes its frames.
    if (m_IsRunning && !std::exchange(m_IsInitialized, true))
        m_System->Initialize();
}

void ActorRunner::Shutdown() {
    m_IsRunning = m_IsInitialized = false;
    // The member is emptied first, so a nested Shutdown finds nothing to shut down twice. The
    // graph goes before the client that feeds it.
    if (const auto system = std::exchange(m_System, nullptr))
        system->Shutdown();
    m_Subscriptions.Clear();
    m_Bridge.Attach(nullptr);
    if (const auto client = std::exchange(m_Client, nullptr))
        client->Dispose();
}

void ActorRunner::Tick() {
    if (!m_IsRunning)
        return;
    // A listener may shut the graph down while one of its processors is still on the stack.
    const std::shared_ptr<PipelineRunner> system = m_System;
    // The order matters: during a refresh the request is not taken, so it waits for a later tick.
    if (!system->IsRefreshing() && m_Bridge.TakeUpdateRequest())
        system->Refresh();
    m_Frames.update.Raise(static_cast<float>(ToSeconds(m_Hook.helpers.clock.DeltaTime())));
}

} // namespace Quarn
