/*
 * Wires the streams that the boxes depend on to a BoundingBoxController. Ports lists the six
 * inputs under their names, and Create makes a new controller and points the callbacks of those
 * same inputs at it. From then on events go straight from an input to the controller, without
 * passing through the node.
 */
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"

#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

PortList BoundingBoxControllerNode::Ports() {
    return {
        {"assetInput", assetInput},
        {"filteredInput", filteredInput},
        {"instanceInput", instanceInput},
        {"instanceDataInput", instanceDataInput},
        {"sceneObjectInput", sceneObjectInput},
        {"visibilityInput", visibilityInput},
    };
}

std::shared_ptr<BoundingBoxController> BoundingBoxControllerNode::Create(MorvaneBootstrapper& hook,
                                                                         const SyncModelProviderPtr&,
                                                                         const ExposedReferenceLookUp& resolver) {
    using Controller = BoundingBoxController;
    auto controller = std::make_shared<Controller>(hook.services.eventHub, settings, resolver);
    // The callbacks hold a bare pointer, which does not keep the controller alive. The returned
    // shared pointer does, so an input must not fire once its last owner has let go.
    assetInput.streamEvent = std::bind_front(&Controller::OnAssetEvent, controller.get());
    // Of the six inputs, only this one also reports its end to the controller.
    assetInput.streamEnd = std::bind_front(&Controller::OnAssetEnd, controller.get());
    filteredInput.streamEvent = std::bind_front(&Controller::OnFilteredAssetEvent, controller.get());
    instanceInput.streamEvent = std::bind_front(&Controller::OnInstanceEvent, controller.get());
    instanceDataInput.streamEvent = std::bind_front(&Controller::OnInstanceDataEvent, controller.get());
    sceneObjectInput.streamEvent = std::bind_front(&Controller::OnSceneObjectEvent, controller.get());
    visibilityInput.streamEvent = std::bind_front(&Controller::OnVisibilityEvent, controller.get());
    return controller;
}

} // namespace Quarn
