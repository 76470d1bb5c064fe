#pragma once

#include "streaming/nodes/limiter/StreamLimiter.h"
#include "streaming/pipeline/MorvaneNode.h"

namespace Quarn {

/// Bounds the number of instances that a frame has to build.
class StreamInstanceLimiterNode final : public MorvaneNode<StreamLimiter> {
public:
    StreamInstanceInput instanceInput;
    StreamInstanceOutput instanceOutput;
    StreamLimiterSettings settings;

    PortList Ports() override { return {{"instanceInput", instanceInput}, {"instanceOutput", instanceOutput}}; }
    void ReadSettings(const SettingsReader& reader) override;

private:
    std::shared_ptr<StreamLimiter> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr& provider,
                                          const ExposedReferenceLookUp& resolver) override;
};

} // namespace Quarn
