/*
 * Declares a pipeline node with one asset input and one instance output. Ports names both for the
 * pipeline, and Create ties the input's three callbacks to the provider it builds.
 */
#pragma once

#include "streaming/nodes/providers/SyncObjectInstanceProvider.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Turns the manifest entries of instances into the instances themselves.
class SyncObjectInstanceProviderNode final : public MorvaneNode<SyncObjectInstanceProvider> {
public:
    StreamAssetInput input;
    StreamInstanceOutput output;

    PortList Ports() override { return {{"input", input}, {"output", output}}; }

private:
    std::shared_ptr<SyncObjectInstanceProvider> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                                       const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
