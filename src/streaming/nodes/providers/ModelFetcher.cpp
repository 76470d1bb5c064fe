/*
 * Gathers an object, or one changed item, with what it refers to, and remembers the last version
 * of each item by key. All paths end in the Fetch that takes a hash: it returns the cached entry,
 * joins a download of the same version, or downloads on the calling thread. The mutex guards only
 * the map of versions and is never held during a download or a wait. Materials must be fetched
 * before their textures, because only the fetched material names them.
 */
#include "streaming/nodes/providers/ModelFetcher.h"

#include "streaming/import/SyncTextureImporter.h"
#include "streaming/nodes/providers/FetchItem.h"
#include "streaming/pipeline/Caches.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/items/SyncTexture.h"

#include <algorithm>
#include <array>

namespace Quarn {
namespace {

/// An object of many parts fetches them side by side, on one more thread for each few.
constexpr std::size_t k_ItemsPerThread = 4;
// Counts the calling thread too, so a fetch adds at most three tasks.
constexpr std::size_t k_MaxThreadsPerFetch = 4;

// Both the filling of absent maps and the search for textures walk this list, so each map read
// there is sure to hold a value.
constexpr std::array k_Maps{&SyncMaterial::AlbedoMap,  &SyncMaterial::NormalMap,   &SyncMaterial::AlphaMap,
                            &SyncMaterial::CutoutMap,  &SyncMaterial::MetallicMap, &SyncMaterial::GlossinessMap,
                            &SyncMaterial::EmissionMap};

/// A message may leave out the maps that it does not use, but the material converters read them all.
SyncModelPtr WithAllMaps(SyncModelPtr item) {
    const auto material = SyncModelAs<SyncMaterial>(item);
    if (!material)
        return item;
    // Works on a copy, since the provider's item is const and may be shared.
    auto completed = std::make_shared<SyncMaterial>(*material);
    for (const auto map : k_Maps)
        (*completed).*map = ((*material).*map).value_or(SyncMap::Empty());
    return completed;
}

template <class Model>
void AddKey(std::vector<StreamKey>& keys, const std::string& sourceId, const SyncId& id) {
    if (!id.IsNone())
        keys.push_back(StreamKey::FromSyncId<Model>(sourceId, id));
}

// Walks the whole tree of children. Parts that share a mesh or material add its key again; the
// repeats cost no further download, as Fetch finds the entry.
void CollectKeys(const std::string& sourceId, const SyncObject& object, std::vector<StreamKey>& meshes,
                 std::vector<StreamKey>& materials) {
    AddKey<SyncMesh>(meshes, sourceId, object.MeshId);
    for (const SyncId& id : object.MaterialIds)
        AddKey<SyncMaterial>(materials, sourceId, id);
    for (const SyncObject& child : object.Children)
        CollectKeys(sourceId, child, meshes, materials);
}

void Append(AssetEntries& entries, const AssetEntries& more) {
    entries.insert(entries.end(), more.begin(), more.end());
}

} // namespace

FetchedObject ModelFetcher::FetchObjectOf(const StreamInstance& instance, const CancellationToken& token) {
    const std::string& sourceId = instance.key.source;
    const auto objectKey = StreamKey::FromSyncId<SyncObject>(sourceId, instance.instance->ObjectId);
    const auto object = SyncModelAs<SyncObject>(Fetch(objectKey, token)->asset);

    std::vector<StreamKey> meshKeys;
    std::vector<StreamKey> materialKeys;
    CollectKeys(sourceId, *object, meshKeys, materialKeys);

    FetchedObject fetched{object, FetchAll(meshKeys, token)};
    // Fetched ahead of the textures but appended after them, to keep the order that FetchedObject
    // promises.
    const AssetEntries materials = FetchAll(materialKeys, token);
    Append(fetched.dependencies, FetchTexturesOf(materials, token));
    Append(fetched.dependencies, materials);
    return fetched;
}

AssetEntries ModelFetcher::FetchChangedItem(const StreamAsset& asset, const CancellationToken& token) {
    // Takes the hash that came with the change, whereas the textures below go by the hash
    // provider.
    const AssetEntryPtr item = Fetch(asset.key, asset.hash, token);
    AssetEntries entries = asset.key.key.IsKeyFor<SyncMaterial>() ? FetchTexturesOf({item}, token) : AssetEntries();
    entries.push_back(item);
    return entries;
}

AssetEntries ModelFetcher::FetchTexturesOf(const AssetEntries& materials, const CancellationToken& token) {
    std::vector<StreamKey> keys;
    for (const AssetEntryPtr& entry : materials) {
        // The cast holds because these entries were fetched under material keys, and FetchItem
        // throws on any other kind.
        const auto& material = static_cast<const SyncMaterial&>(*entry->asset);
        for (const auto map : k_Maps)
            AddKey<SyncTexture>(keys, entry->key.source, (material.*map)->TextureId);
    }
    return FetchAll(keys, token);
}

AssetEntries ModelFetcher::FetchAll(const std::vector<StreamKey>& keys, const CancellationToken& token) {
    // The other threads only fill the cache, each from a share of the list; the walk below joins or follows them.
    const std::size_t threadCount = std::min(keys.size() / k_ItemsPerThread, k_MaxThreadsPerFetch);
    // Starts at 1 because the first share is left to the walk below. Ten keys give 10 / 4 = 2
    // threads, so one task takes keys 5 to 9; fewer than eight keys start none.
    for (std::size_t thread = 1; thread < threadCount; ++thread) {
        const auto shareStart = [&](std::size_t index) {
            return keys.begin() + std::ssize(keys) * index / threadCount;
        };
        // The task owns its share and the fetcher, as it may still run after this call has
        // returned or thrown.
        RunTask([self = shared_from_this(), share = std::vector(shareStart(thread), shareStart(thread + 1)), token] {
            for (const StreamKey& key : share)
                self->Fetch(key, token);
        });
    }

    AssetEntries entries;
    entries.reserve(keys.size());
    for (const StreamKey& key : keys)
        entries.push_back(Fetch(key, token));
    return entries;
}

AssetEntryPtr ModelFetcher::Fetch(const StreamKey& key, const CancellationToken& token) {
    return Fetch(key, m_Hashes->GetHash(key), token);
}

AssetEntryPtr ModelFetcher::Fetch(const StreamKey& key, const std::string& hash, const CancellationToken& token) {
    std::unique_lock lock(m_Mutex);
    // The reference stays good while the lock is released: entries are never erased, and a rehash
    // of an unordered_map does not move them.
    StreamCache& cache = m_StreamCaches[key];
    if (cache.entry && cache.entry->hash == hash)
        return cache.entry;
    if (cache.pending.IsValid() && cache.pendingHash == hash) {
        // Copied under the lock, since another request may overwrite the slot while this one
        // waits.
        const Task<AssetEntryPtr> joined = cache.pending;
        lock.unlock();
        joined.Wait(token);
        return joined.Get();
    }

    // The pending task is published before the lock is released, so a second request for this hash
    // joins it instead of downloading again.
    const TaskSource<AssetEntryPtr> source;
    const Task<AssetEntryPtr> download = source.GetTask();
    cache.pendingHash = hash;
    cache.pending = download;
    lock.unlock();

    source.SetFrom([&] {
        return std::make_shared<const AssetEntry>(
            // A texture's picture is decoded here, off the main thread.
            AssetEntry{key, hash, SyncTextureImporter::Prepare(WithAllMaps(FetchItem(*m_Client, key, hash, token)))});
    });

    lock.lock();
    // A request for another version may have taken the place meanwhile. A failure leaves it free for the next try.
    if (cache.pending == download)
        cache = {.entry = download.Succeeded() ? download.Get() : nullptr};
    lock.unlock();
    // A version displaced meanwhile still goes to its own caller, though it is not cached. A
    // failed download throws here.
    return download.Get();
}

} // namespace Quarn
