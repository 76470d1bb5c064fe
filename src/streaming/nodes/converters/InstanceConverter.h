#pragma once

#include "core/Subscription.h"
#include "streaming/nodes/converters/MemoryTrackerCacheCreatedEvent.h"
#include "streaming/pipeline/StreamPorts.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace Quarn {

class EventHub;
class SyncObjectBinding;
struct PeriodicMemoryEvent;

/// Builds a scene object for each instance, and tells the memory tracker which meshes are in use.
///
/// Every instance is built from its own record of the object, not cloned from a sibling: meshes and materials are
/// shared either way, and a sibling may be out of date, hidden or altered by a later node.
class InstanceConverter final : public IMorvaneNodeProcessor {
public:
    struct Hierarchy {
        /// Shutting down destroys all its children.
        Handle<SceneObject> root;
        /// Whether the root was made for this run, and ends with it.
        bool ownsRoot = false;
        /// Whether each source's objects hang under a child of the root that is named after the source.
        bool generateSourceRoots = true;
    };

    InstanceConverter(EventHub& hub, MemoryTracker& memoryTracker, Hierarchy hierarchy, const IMeshCache& meshCache,
                      const IMaterialCache& materialCache, SceneObjectOutput& output);

    /// Throws for an instance whose object is not the one that it names.
    void OnStreamEvent(const SyncedData<StreamInstanceData>& synced, StreamEvent event);
    void OnPipelineShutdown() override;

    /// The scene object of a live instance, or none.
    Handle<SyncObjectBinding> TryGetInstance(const StreamKey& key) const;

private:
    struct BuiltInstance {
        Handle<SyncObjectBinding> binding;
        /// One acquisition of each is held in the memory tracker.
        std::vector<StreamKey> meshes;
    };

    void Add(const StreamKey& key, const StreamInstanceData& data);
    void Remove(const StreamKey& key);
    BuiltInstance ImportInstance(const StreamKey& key, const StreamInstanceData& data);
    SceneObject& GetInstanceRoot(const std::string& sourceId);
    void OnPeriodicMemoryEvent(const PeriodicMemoryEvent& event);

    MemoryTracker& m_MemTracker;
    Hierarchy m_Hierarchy;
    const IMeshCache& m_MeshCache;
    const IMaterialCache& m_MaterialCache;
    SceneObjectOutput& m_Output;

    std::unordered_map<std::string, Handle<SceneObject>> m_SourceRoots;
    std::unordered_map<StreamKey, BuiltInstance> m_Instances;
    std::optional<ConverterCacheHandle<Mesh>> m_MeshesHandle;
    Subscriptions m_HubGroup;
};

} // namespace Quarn
