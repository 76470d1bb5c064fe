/*
 * Declares the ports by which assets and instances come in and fetched items go out; the work
 * itself is left to the DataProvider.
 */
#pragma once

#include "streaming/nodes/providers/DataProvider.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Turns instances into the meshes, materials, textures and objects that they need.
class DataProviderNode final : public MorvaneNode<DataProvider> {
public:
    HashCacheParam hashCacheParam;
    StreamAssetInput assetInput;
    StreamInstanceInput instanceInput;
    // Create hands out references to the four outputs, so the node must outlive its processor.
    SyncMeshOutput syncMeshOutput;
    SyncMaterialOutput syncMaterialOutput;
    SyncTextureOutput syncTextureOutput;
    StreamInstanceDataOutput instanceDataOutput;

    PortList Ports() override;

private:
    std::shared_ptr<DataProvider> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                         const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
