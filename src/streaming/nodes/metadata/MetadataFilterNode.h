#pragma once

#include "streaming/nodes/metadata/MetadataFilter.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Serves the filter panel. It learns the keys from the instances, which arrive before their scene objects.
class MetadataFilterNode final : public MorvaneNode<MetadataFilter> {
public:
    StreamInstanceInput instanceInput;
    SceneObjectInput sceneObjectInput;
    MetadataFilterSettings settings;

    PortList Ports() override { return {{"instanceInput", instanceInput}, {"sceneObjectInput", sceneObjectInput}}; }
    void ReadSettings(const SettingsReader& reader) override;

private:
    std::shared_ptr<MetadataFilter> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                           const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
