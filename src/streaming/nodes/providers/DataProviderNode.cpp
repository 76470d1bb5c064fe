/*
 * Builds the DataProvider behind the node and joins it to the node's ports. Create passes the
 * outputs in at construction and then points the callbacks of the two inputs at the finished
 * object, so stream events go straight from a port into a provider method.
 */
#include "streaming/nodes/providers/DataProviderNode.h"

#include "engine/DrawPacing.h"
#include "engine/scene/Scene.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

PortList DataProviderNode::Ports() {
    return {
        {"hashCacheParam", hashCacheParam},         {"assetInput", assetInput},
        {"instanceInput", instanceInput},           {"syncMeshOutput", syncMeshOutput},
        {"syncMaterialOutput", syncMaterialOutput}, {"syncTextureOutput", syncTextureOutput},
        {"instanceDataOutput", instanceDataOutput},
    };
}

std::shared_ptr<DataProvider> DataProviderNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                                       const ExposedReferenceLookUp& resolver) {
    const DataProvider::Outputs outputs{syncMeshOutput, syncMaterialOutput, syncTextureOutput, instanceDataOutput};
    auto created = std::make_shared<DataProvider>(hook.services.eventHub, hook.services.memoryTracker, provider,
                                                  hashCacheParam.Require(), outputs);
    created->SetDrawPacing(resolver.ReferencedScene().System<DrawPacing>());
    // The callbacks hold a plain pointer and do not keep the provider alive, so no input may fire
    // once the last owner of the returned pointer has let go.
    instanceInput.streamBegin = std::bind_front(&DataProvider::OnStreamInstanceBegin, created.get());
    instanceInput.streamEvent = std::bind_front(&DataProvider::OnStreamInstanceEvent, created.get());
    instanceInput.streamEnd = std::bind_front(&DataProvider::OnStreamInstanceEnd, created.get());
    // Assets have no begin or end bound here: only the instance stream opens and closes the
    // provider's bracket.
    assetInput.streamEvent = std::bind_front(&DataProvider::OnStreamAssetEvent, created.get());
    return created;
}

} // namespace Quarn
