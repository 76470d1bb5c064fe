/*
 * Connects a stream of assets to a BoundingBoxFilter, which leaves its result in the node's
 * settings.
 */
#pragma once

#include "streaming/nodes/boxes/BoundingBoxFilter.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Finds the model's bounds.
class BoundingBoxFilterNode final : public MorvaneNode<BoundingBoxFilter> {
public:
    StreamAssetInput input;
    BoundingBoxFilterSettings settings;

    PortList Ports() override { return {{"input", input}}; }

private:
    std::shared_ptr<BoundingBoxFilter> Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                              const ExposedReferenceLookUp&) override {
        // The filter keeps a reference to this node's settings and writes the bounds there. The
        // result therefore outlasts the filter, and the node must outlive it.
        auto filter = std::make_shared<BoundingBoxFilter>(settings);
        // Both callbacks hold a bare pointer, so they are valid only while an owner keeps the
        // filter.
        input.streamEvent = std::bind_front(&BoundingBoxFilter::OnStreamEvent, filter.get());
        input.streamEnd = std::bind_front(&BoundingBoxFilter::OnEnd, filter.get());
        return filter;
    }
};

} // namespace Quarn
