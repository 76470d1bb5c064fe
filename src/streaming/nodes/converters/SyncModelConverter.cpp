/*
 * Imports model items and stores the results in a cache of the memory tracker.
 * OnPipelineInitialized makes the cache and announces its handle, and OnStreamEvent fills it and
 * passes each resource on. GetFromCache serves lookups by other nodes. Outside the span from
 * initialization to shutdown there is no handle, so lookups find nothing.
 */
#include "streaming/nodes/converters/SyncModelConverter.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "platform/Log.h"
#include "streaming/runtime/EventHub.h"

namespace Quarn {
namespace {

template <class Asset>
constexpr std::string_view k_AssetName;
template <>
constexpr std::string_view k_AssetName<Mesh> = "Mesh";
template <>
constexpr std::string_view k_AssetName<Texture> = "Texture";
template <>
constexpr std::string_view k_AssetName<Material> = "Material";

} // namespace

template <class Model, class Asset>
void SyncModelConverter<Model, Asset>::OnPipelineInitialized() {
    // A resource is freed with its last owner, so the cache need only let go of it.
    m_ObjectHandle = m_MemTracker.template CreateCache<StreamKey, std::shared_ptr<Asset>>([](const auto&) {});
    // InstanceConverter subscribes to the mesh version of this event in its constructor, so it
    // must exist by now to receive the handle.
    m_Hub.Broadcast(MemoryTrackerCacheCreatedEvent<Asset>{*m_ObjectHandle});
}

template <class Model, class Asset>
void SyncModelConverter<Model, Asset>::OnPipelineShutdown() {
    // The handle is emptied before the cache is destroyed, so a repeated shutdown does nothing.
    if (const auto handle = std::exchange(m_ObjectHandle, std::nullopt))
        m_MemTracker.DestroyCache(*handle);
}

template <class Model, class Asset>
void SyncModelConverter<Model, Asset>::OnStreamEvent(const typename Importer::Synced& synced, StreamEvent event) {
    if (event == StreamEvent::Removed)
        return;

    std::shared_ptr<Asset> asset = Find(synced.key);
    // Importing into the existing resource keeps its address, so the cache entry needs no update.
    // A change to an item that is not in the cache is imported as new, but still sent on as a
    // change.
    if (asset && event == StreamEvent::Changed) {
        m_Importer->Reimport(synced, *asset);
    } else {
        const bool isDuplicate = asset != nullptr;
        // A second addition under the same key makes a new resource and replaces the cache entry.
        // Holders of the old one keep it until they let go.
        asset = m_Importer->Import(synced);
        if (isDuplicate)
            Log::Info("Duplicate {}", asset->Name());
        // Without a cache, value() throws std::bad_optional_access, so items may arrive only
        // between initialization and shutdown.
        m_MemTracker.Set(m_ObjectHandle.value(), synced.key, asset);
    }
    m_Output.SendStreamEvent({synced.key, std::move(asset)}, event);
}

template <class Model, class Asset>
std::shared_ptr<Asset> SyncModelConverter<Model, Asset>::GetFromCache(const StreamKey& key) const {
    std::shared_ptr<Asset> asset = Find(key);
    if (!asset)
        Log::Warning("Key not found {}/{} {}", key.source, key.key.ToString(), k_AssetName<Asset>);
    return asset;
}

template <class Model, class Asset>
std::shared_ptr<Asset> SyncModelConverter<Model, Asset>::Find(const StreamKey& key) const {
    const auto* found = m_ObjectHandle ? m_MemTracker.TryGetValue(*m_ObjectHandle, key) : nullptr;
    // The shared pointer is copied, so the caller's resource survives even if the cache drops its
    // entry.
    return found ? *found : nullptr;
}

// The member functions are defined in this source file, so each pair in use has to be instantiated
// here.
template class SyncModelConverter<SyncMesh, Mesh>;
template class SyncModelConverter<SyncTexture, Texture>;
template class SyncModelConverter<SyncMaterial, Material>;

} // namespace Quarn
