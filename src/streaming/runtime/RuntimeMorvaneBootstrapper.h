#pragma once

#include "engine/scene/Component.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

class PipelineAsset;

/// Gives the streaming services their place in the scene and their frames. Its reference table serves the actor path.
class RuntimeMorvaneBootstrapper final : public Component, public ExposedReferenceLookUp {
public:
    /// Whether projects open through the `ActorRunner` instead of the pipeline component.
    bool EnableExperimentalActorSystem = false;
    /// The graph that the actor path runs a copy of.
    std::shared_ptr<PipelineAsset> Asset;

    explicit RuntimeMorvaneBootstrapper(const Platform* platform = nullptr,
                                        std::shared_ptr<ITimeSource> time = SystemTime())
        : ExposedReferenceLookUp(GetScene()), m_Hook(platform, std::move(time)) {}

    MorvaneBootstrapper& Hook() { return m_Hook; }

private:
    void OnEnable() override { m_Hook.Start(); }
    void OnUpdate() override { m_Hook.Tick(); }
    void OnDestroy() override { m_Hook.Shutdown(); }

    MorvaneBootstrapper m_Hook;
};

} // namespace Quarn
