/*
 * Takes in built objects as a processor of the pipeline and answers lookups as the binding
 * database, both from one map.
 */
#pragma once

#include "core/Subscription.h"
#include "streaming/nodes/tracker/ISyncObjectBindingDatabase.h"
#include "streaming/pipeline/StreamPorts.h"

#include <unordered_map>

namespace Quarn {

class EventHub;

/// Keeps the binding of every built object by its stream key.
class ObjectTracker final : public IMorvaneNodeProcessor, public ISyncObjectBindingDatabase {
public:
    explicit ObjectTracker(EventHub& hub);

    // Assigning a new map also gives up the buckets reserved for a large model.
    void OnPipelineShutdown() override { m_SyncObjectBindings = Bindings(); }

    void OnStreamEvent(const SyncedData<Handle<SceneObject>>& built, StreamEvent event);
    Handle<SyncObjectBinding> Get(const StreamKey& key) const override;

private:
    using Bindings = std::unordered_map<StreamKey, Handle<SyncObjectBinding>>;

    Bindings m_SyncObjectBindings;
    // Declared after the map, so it ends before the map that its callback resizes.
    Subscription m_InstancesExpected;
};

} // namespace Quarn
