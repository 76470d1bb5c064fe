#pragma once

#include "streaming/runtime/Clock.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/MemoryCleaner.h"
#include "streaming/runtime/MemoryStats.h"
#include "streaming/runtime/MemoryTracker.h"
#include "streaming/runtime/QuarnStatic.h"
#include "syncmodel/tasks/IUpdateDelegate.h"

namespace Quarn {

/// The actor path as the bootstrapper sees it. Destroying it shuts the path down.
class IActorRunner {
public:
    virtual ~IActorRunner() = default;
    virtual void Tick() = 0;
};

struct HelperContainer {
    QuarnStatic quarnStatic;
    Clock clock;
    MemoryStats memoryStats;
};

struct ServiceContainer {
    EventHub eventHub;
    MemoryTracker memoryTracker;
};

struct SystemContainer {
    MemoryCleaner memoryCleaner;
    /// Made by `ActorRunner::Of` at first use.
    std::unique_ptr<IActorRunner> actorRunner;
};

/// The long-lived services that all pipeline nodes share. Its `update` event always carries 0. Main thread only.
class MorvaneBootstrapper final : public IUpdateDelegate {
    HelperContainer m_Helpers;

public:
    const HelperContainer& helpers = m_Helpers;
    ServiceContainer services;
    SystemContainer systems;
    /// The last moment at which the services can be used.
    Event<> shuttingDown;

    /// Without a platform, memory never runs short.
    explicit MorvaneBootstrapper(const Platform* platform = nullptr, std::shared_ptr<ITimeSource> time = SystemTime());

    void Start() { systems.memoryCleaner.Start(); }
    /// Once a frame. The clock and the memory figures come first, so that all the rest sees this frame's.
    void Tick();
    void Shutdown() {
        systems.actorRunner.reset();
        shuttingDown.Raise();
    }
};

} // namespace Quarn
