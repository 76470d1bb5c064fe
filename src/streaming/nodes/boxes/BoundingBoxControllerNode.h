#pragma once

#include "streaming/nodes/boxes/BoundingBoxController.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Draws the model as boxes while it loads, and finds its bounds.
class BoundingBoxControllerNode final : public MorvaneNode<BoundingBoxController> {
public:
    /// Every entry of the manifests.
    StreamAssetInput assetInput;
    /// The entries that the spatial filter admits.
    StreamAssetInput filteredInput;
    StreamInstanceInput instanceInput;
    StreamInstanceDataInput instanceDataInput;
    SceneObjectInput sceneObjectInput;
    /// From the spatial filter. Without it, nothing that has a box is ever shown.
    SeenObjectInput visibilityInput;
    BoundingBoxSettings settings;

    PortList Ports() override;
    void ReadSettings(const SettingsReader& reader) override { settings.Read(reader); }

private:
    std::shared_ptr<BoundingBoxController> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                                  const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
