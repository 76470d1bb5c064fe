/*
 * Puts an `ObjectTracker` into the pipeline and feeds it the scene objects that arrive at the
 * node's input.
 */
#pragma once

#include "streaming/nodes/tracker/ObjectTracker.h"
#include "streaming/pipeline/MorvaneNode.h"
#include "streaming/runtime/MorvaneBootstrapper.h"

namespace Quarn {

/// Lets annotations and other users' selections find the objects that they name.
class ObjectTrackerNode final : public MorvaneNode<ObjectTracker> {
public:
    SceneObjectInput input;

    PortList Ports() override { return {{"input", input}}; }

private:
    std::shared_ptr<ObjectTracker> Create(MorvaneBootstrapper& hook, const SyncModelProviderPtr&,
                                          const ExposedReferenceLookUp&) override {
        auto tracker = std::make_shared<ObjectTracker>(hook.services.eventHub);
        // Binds a plain pointer, so the input does not keep the tracker alive; the returned
        // pointer carries the ownership.
        input.streamEvent = std::bind_front(&ObjectTracker::OnStreamEvent, tracker.get());
        return tracker;
    }
};

} // namespace Quarn
