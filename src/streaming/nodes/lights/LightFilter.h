#pragma once

#include "streaming/pipeline/StreamPorts.h"

#include <unordered_map>

namespace Quarn {

class Light;

struct LightFilterSettings {
    /// A change applies to the lights that are already there at the next `LightFilter::RefreshLights`.
    bool enableLights = false;
};

/// Collects the model's lights, so that they can be switched all at once.
class LightFilter final : public IMorvaneNodeProcessor {
public:
    explicit LightFilter(const LightFilterSettings& settings) : m_Settings(settings) {}

    void OnPipelineShutdown() override { m_Lights.clear(); }

    void OnStreamEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event);
    void RefreshLights();

private:
    const LightFilterSettings& m_Settings;
    std::unordered_map<const Light*, Handle<Light>> m_Lights;
};

} // namespace Quarn
