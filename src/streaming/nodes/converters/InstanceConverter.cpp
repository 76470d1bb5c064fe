/*
 * Keeps one scene object for each live instance and reports it downstream. An added instance is
 * imported under its source's root and recorded with the meshes it uses, a changed one is updated
 * in place, and a removed one gives back its meshes before its object is destroyed. The meshes are
 * counted in the memory tracker's mesh cache, whose handle arrives over the event hub. Periodic
 * memory events then decide when meshes that no instance holds are dropped.
 */
#include "streaming/nodes/converters/InstanceConverter.h"

#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/import/SyncObjectImporter.h"
#include "streaming/import/materials/MorvaneMaterialManager.h"
#include "streaming/runtime/EventHub.h"
#include "streaming/runtime/MemoryMessages.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <chrono>

namespace Quarn {
namespace {

/// How long an unused mesh is kept for a returning instance once memory is getting short.
constexpr std::chrono::seconds k_UnusedMeshLifetime{5};

} // namespace

InstanceConverter::InstanceConverter(EventHub& hub, MemoryTracker& memoryTracker, Hierarchy hierarchy,
                                     const IMeshCache& meshCache, const IMaterialCache& materialCache,
                                     SceneObjectOutput& output)
    : m_MemTracker(memoryTracker),
      m_Hierarchy(std::move(hierarchy)),
      m_MeshCache(meshCache),
      m_MaterialCache(materialCache),
      m_Output(output) {
    m_HubGroup += hub.Subscribe<PeriodicMemoryEvent>([this](const auto& event) { OnPeriodicMemoryEvent(event); });
    // The cache is made by the mesh converter, so its handle is known only after this event.
    // Instances built earlier do not have their meshes tracked.
    m_HubGroup += hub.Subscribe<MemoryTrackerCacheCreatedEvent<Mesh>>(
        [this](const auto& created) { m_MeshesHandle = created.handle; });
    m_HubGroup += hub.Subscribe<InstancesExpectedEvent>(
        [this](const InstancesExpectedEvent& expected) { MakeRoomFor(m_Instances, expected.count); });
}

void InstanceConverter::OnStreamEvent(const SyncedData<StreamInstanceData>& synced, StreamEvent event) {
    if (event == StreamEvent::Added) {
        Add(synced.key, synced.data);
        return;
    }

    const Handle<SyncObjectBinding> binding = TryGetInstance(synced.key);
    if (!binding)
        Log::Warning("There is no scene object for {} of {}.", synced.key.key.ToString(), synced.key.source);

    if (event == StreamEvent::Removed) {
        // Called even without a binding. The record can outlive its scene object, and its meshes
        // must still be released and its removal sent.
        Remove(synced.key);
    } else if (binding) {
        // The object is kept and only the instance's own values are applied again. Its geometry is
        // not imported anew.
        ImportersUtils::ApplyInstance(binding->Owner(), synced.data.instance.instance);
        m_Output.SendStreamChanged({synced.key, binding->Owner()});
    }
}

void InstanceConverter::OnPipelineShutdown() {
    // Unsubscribing comes first, so that no hub event reaches the converter while it is being
    // emptied.
    m_HubGroup.Clear();
    // No removals are sent for these instances. Their objects end with the root's children below.
    m_Instances.clear();
    if (!m_Hierarchy.root)
        return;
    for (SceneObject& child : m_Hierarchy.root->Children())
        child.Destroy();
    if (m_Hierarchy.ownsRoot)
        m_Hierarchy.root->Destroy();
}

Handle<SyncObjectBinding> InstanceConverter::TryGetInstance(const StreamKey& key) const {
    const auto entry = m_Instances.find(key);
    // None can mean that the key is unknown or that the recorded binding is no longer there.
    return entry == m_Instances.end() ? nullptr : entry->second.binding;
}

void InstanceConverter::Add(const StreamKey& key, const StreamInstanceData& data) {
    const SyncId& objectId = data.instance.instance->ObjectId;
    // Checked before anything is altered, so a mismatch leaves an instance already built under
    // this key in place.
    if (data.syncObject->Id != objectId)
        throw std::runtime_error("The object '" + objectId.Value + "' calls itself '" + data.syncObject->Id.Value +
                                 "'.");

    // An instance that is added twice is replaced: receivers see a removal, then an addition.
    // Without this, emplace would keep the old record and the new object would have none.
    Remove(key);
    const BuiltInstance& built = m_Instances.emplace(key, ImportInstance(key, data)).first->second;
    m_Output.SendStreamAdded({key, built.binding->Owner()});
}

void InstanceConverter::Remove(const StreamKey& key) {
    // The record leaves the map before the object is destroyed, so TryGetInstance no longer finds
    // it from here on.
    const auto removed = m_Instances.extract(key);
    if (!removed)
        return;
    const BuiltInstance& built = removed.mapped();
    // The list is filled only when the handle is set, and the handle is never reset, so it can be
    // dereferenced here.
    for (const StreamKey& mesh : built.meshes)
        m_MemTracker.TryRelease(*m_MeshesHandle, mesh);

    // If the object has already gone, the removal is still sent, with the key and no object.
    const Handle<SceneObject> object = built.binding ? &built.binding->Owner() : nullptr;
    if (object)
        object->Destroy();
    m_Output.SendStreamRemoved({key, object});
}

auto InstanceConverter::ImportInstance(const StreamKey& key, const StreamInstanceData& data) -> BuiltInstance {
    const SyncObjectImportSettings settings{.importLights = true,
                                            .defaultMaterial = MorvaneMaterialManager::DefaultMaterial()};
    const SyncObjectImporter importer({m_MeshCache, m_MaterialCache, settings});

    SceneObject& object = GetInstanceRoot(key.source).CreateChild({});
    ObjectDependencies dependencies = importer.Import(key.source, *data.syncObject, object);
    ImportersUtils::ApplyInstance(object, data.instance.instance);

    BuiltInstance built{object.Add<SyncObjectBinding>(), {}};
    built.binding->streamKey = key;
    if (m_MeshesHandle) {
        for (auto& [meshKey, mesh] : dependencies.meshes) {
            // Each acquisition is matched by one entry in built.meshes, which Remove later uses to
            // release it. The key is moved only after the tracker call.
            m_MemTracker.SetAndAcquire(*m_MeshesHandle, meshKey, std::move(mesh));
            built.meshes.push_back(std::move(meshKey));
        }
    }
    return built;
}

SceneObject& InstanceConverter::GetInstanceRoot(const std::string& sourceId) {
    if (!m_Hierarchy.generateSourceRoots)
        return *m_Hierarchy.root;
    // Looking up a new source inserts an empty handle, which the next step fills. A root that has
    // since gone is made again in the same way.
    Handle<SceneObject>& sourceRoot = m_SourceRoots[sourceId];
    if (!sourceRoot)
        sourceRoot = m_Hierarchy.root->CreateChild(sourceId);
    return *sourceRoot;
}

void InstanceConverter::OnPeriodicMemoryEvent(const PeriodicMemoryEvent& event) {
    if (!m_MeshesHandle)
        return;
    // A mesh that has been unused for three seconds is dropped at High or above but kept at
    // Medium, where the limit is five. Below Medium nothing is dropped.
    if (event.Level >= MemoryLevel::High)
        m_MemTracker.ClearInactiveItems(*m_MeshesHandle);
    else if (event.Level == MemoryLevel::Medium)
        m_MemTracker.ClearInactiveItemsOlderThan(*m_MeshesHandle, k_UnusedMeshLifetime);
}

} // namespace Quarn
