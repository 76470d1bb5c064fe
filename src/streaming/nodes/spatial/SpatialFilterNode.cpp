/*
 * Connects the node's ports to the SpatialFilter that Create makes, and gives out that filter's
 * picker. Assets, the end of the stream and built scene objects go through the filter, while the
 * beginning passes straight to the output.
 */
#include "streaming/nodes/spatial/SpatialFilterNode.h"

namespace Quarn {

PortList SpatialFilterNode::Ports() {
    return {
        {"assetInput", assetInput},
        {"assetOutput", assetOutput},
        {"sceneObjectInput", sceneObjectInput},
        {"visibilityOutput", visibilityOutput},
    };
}

std::shared_ptr<ISpatialPicker<SpatialResult>> SpatialFilterNode::SpatialPicker() const {
    return processor ? processor->Picker() : nullptr;
}

std::shared_ptr<SpatialFilter> SpatialFilterNode::Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr&,
                                                         const ExposedReferenceLookUp& resolver) {
    auto filter = std::make_shared<SpatialFilter>(hook, settings, assetOutput, visibilityOutput, resolver);
    assetInput.streamBegin = [this] { assetOutput.SendBegin(); };
    // The handlers hold a plain pointer, so they may be called only while the returned filter
    // lives; another Create replaces them.
    assetInput.streamEvent = std::bind_front(&SpatialFilter::OnStreamAssetEvent, filter.get());
    assetInput.streamEnd = std::bind_front(&SpatialFilter::OnStreamInstanceEnd, filter.get());
    sceneObjectInput.streamEvent = std::bind_front(&SpatialFilter::OnStreamSceneObjectEvent, filter.get());
    return filter;
}

} // namespace Quarn
