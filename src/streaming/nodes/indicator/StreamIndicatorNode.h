#pragma once

#include "streaming/nodes/indicator/StreamIndicator.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

/// Watches the four stages of streaming on behalf of the progress display and the statistics.
class StreamIndicatorNode final : public MorvaneNode<StreamIndicator> {
public:
    StreamAssetInput streamAssetInput;
    StreamInstanceInput streamInstanceInput;
    StreamInstanceDataInput streamInstanceDataInput;
    SceneObjectInput sceneObjectInput;
    StreamIndicatorSettings settings;

    PortList Ports() override;

private:
    std::shared_ptr<StreamIndicator> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                            const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
