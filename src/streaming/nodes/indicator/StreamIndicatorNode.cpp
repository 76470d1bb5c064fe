#include "streaming/nodes/indicator/StreamIndicatorNode.h"

#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

PortList StreamIndicatorNode::Ports() {
    return {
        {"streamAssetInput", streamAssetInput},
        {"streamInstanceInput", streamInstanceInput},
        {"streamInstanceDataInput", streamInstanceDataInput},
        {"sceneObjectInput", sceneObjectInput},
    };
}

std::shared_ptr<StreamIndicator> StreamIndicatorNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr&,
                                                             const ExposedReferenceLookUp&) {
    streamAssetInput.streamBegin = [this] { settings.assetStreamBegin.Raise(); };
    streamAssetInput.streamEvent = [this](const auto&, StreamEvent event) { processor->OnAssetEvent(event); };
    streamAssetInput.streamEnd = [this] { settings.assetStreamEnd.Raise(); };

    streamInstanceInput.streamBegin = [this] { settings.instanceStreamBegin.Raise(); };
    streamInstanceInput.streamEvent = [this](const auto&, StreamEvent event) { processor->OnInstanceEvent(event); };
    streamInstanceInput.streamEnd = [this] { settings.instanceStreamEnd.Raise(); };

    streamInstanceDataInput.streamBegin = [this] { settings.instanceDataStreamBegin.Raise(); };
    streamInstanceDataInput.streamEnd = [this] { settings.instanceDataStreamEnd.Raise(); };

    sceneObjectInput.streamBegin = [this] { processor->OnSceneObjectBegin(); };
    sceneObjectInput.streamEvent = [this](const auto&, StreamEvent event) { processor->OnSceneObjectEvent(event); };
    sceneObjectInput.streamEnd = [this] { processor->OnSceneObjectEnd(); };

    return std::make_shared<StreamIndicator>(settings, hook.helpers.clock);
}

} // namespace Quarn
