#pragma once

#include "streaming/actors/BridgeActor.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

class MorvaneClient;
class PipelineRunner;
class ProjectServer;
struct QuarnProject;
struct QuarnUser;

/// The second way of streaming a project: a private copy of the graph, driven by the bootstrapper's frames, that the
/// application reaches only through messages and the `BridgeActor`. Main thread only.
class ActorRunner final : public IActorRunner {
public:
    /// The failures of the graph's background work.
    Event<std::exception_ptr> onException;

    /// The bootstrapper's one runner.
    static ActorRunner& Of(MorvaneBootstrapper& hook);

    ~ActorRunner() override;

    BridgeActor& Bridge() { return m_Bridge; }

    /// Shuts down the graph before, connects to the project and builds a copy of `setup` for it. Blocks while it
    /// connects, and throws `ConnectionException` when it cannot.
    void Instantiate(const PipelineAsset& setup, const QuarnProject& project, const ExposedReferenceLookUp& resolver,
                     const QuarnUser& user, const ProjectServer& projectServer);
    /// The same for a model that needs no connection.
    void Instantiate(const PipelineAsset& setup, const SyncModelProviderPtr& provider,
                     const ExposedReferenceLookUp& resolver);

    /// Nothing is fetched until the bridge's `SendUpdateManifests`.
    void StartActorSystem();
    /// The graph gets no more frames, and keeps what it has built.
    void StopActorSystem() { m_IsRunning = false; }
    /// Removes the graph's objects from the scene and ends its connection.
    void Shutdown();

    void Tick() override;

private:
    explicit ActorRunner(MorvaneBootstrapper& hook) : m_Hook(hook) {}

    MorvaneBootstrapper& m_Hook;
    /// Unlike the bootstrapper's, these frames have a length, which the graph's budgets depend on.
    IUpdateDelegate m_Frames;
    BridgeActor m_Bridge;
    std::shared_ptr<MorvaneClient> m_Client;
    std::shared_ptr<PipelineRunner> m_System;
    Subscriptions m_Subscriptions;
    bool m_IsInitialized = false;
    bool m_IsRunning = false;
};

} // namespace Quarn
