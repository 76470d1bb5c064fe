#pragma once

#include "streaming/nodes/lights/LightFilter.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {

/// Switches the lights that are part of the model.
class LightFilterNode final : public MorvaneNode<LightFilter> {
public:
    SceneObjectInput sceneObjectInput;
    LightFilterSettings settings;

    PortList Ports() override { return {{"sceneObjectInput", sceneObjectInput}}; }
    void ReadSettings(const SettingsReader& reader) override { reader.Read("enableLights", settings.enableLights); }

private:
    std::shared_ptr<LightFilter> Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                        const ExposedReferenceLookUp&) override {
        auto filter = std::make_shared<LightFilter>(settings);
        sceneObjectInput.streamEvent = std::bind_front(&LightFilter::OnStreamEvent, filter.get());
        return filter;
    }
};

} // namespace Quarn
