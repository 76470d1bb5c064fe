/*
 * Feeds a stream's events to a StreamCounter. The counts restart whenever the stream begins, and
 * only the kind of each event is passed on, so one counter class serves every item type.
 */
#pragma once

#include "streaming/nodes/indicator/StreamCounter.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/pipeline/StreamPorts.h"

namespace Quarn {

/// Watches one stream of `T`s.
template <class T>
class CounterNode final : public MorvaneNode<StreamCounter> {
public:
    DataInput<T> input;
    StreamCounterSettings settings;

    PortList Ports() override { return {{"input", input}}; }

private:
    std::shared_ptr<StreamCounter> Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                          const ExposedReferenceLookUp&) override {
        // The counter does not exist yet, so the callbacks look up the node's processor when they
        // run. It must be set before the stream begins.
        input.streamBegin = [this] { processor->ResetCounts(); };
        input.streamEvent = [this](const SyncedData<T>&, StreamEvent event) { processor->OnStreamEvent(event); };
        return std::make_shared<StreamCounter>(settings);
    }
};

using StreamAssetCounterNode = CounterNode<StreamAsset>;
using StreamInstanceCounterNode = CounterNode<StreamInstance>;
using SceneObjectCounterNode = CounterNode<Handle<SceneObject>>;

} // namespace Quarn
