#pragma once

#include "streaming/nodes/spatial/SpatialFilter.h"
#include "streaming/nodes/spatial/SpatialFilterSettings.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

/// Admits the instances that the camera should see, within the budgets of time and memory.
class SpatialFilterNode final : public MorvaneNode<SpatialFilter> {
public:
    StreamAssetInput assetInput;
    /// Added asks for an instance to be loaded, and Removed for it to be unloaded.
    StreamAssetOutput assetOutput;
    SceneObjectInput sceneObjectInput;
    /// Added when an instance comes into view, built or not, and Removed when it leaves.
    SeenObjectOutput visibilityOutput;
    SpatialFilterSettings settings;

    PortList Ports() override;
    void ReadSettings(const SettingsReader& reader) override { settings.Read(reader); }

    /// The open project's picker, or none. It may be kept: after the project it finds nothing.
    std::shared_ptr<ISpatialPicker<SpatialResult>> SpatialPicker() const;

private:
    std::shared_ptr<SpatialFilter> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                          const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
