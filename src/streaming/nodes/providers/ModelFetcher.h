#pragma once

#include "core/Task.h"
#include "streaming/pipeline/IMorvaneNode.h"
#include "streaming/pipeline/StreamRecords.h"
#include "syncmodel/items/ISyncModel.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Quarn {

class IHashProvider;
struct SyncMaterial;

/// One version of a model item.
struct AssetEntry {
    StreamKey key;
    std::string hash;
    SyncModelPtr asset;
};

using AssetEntryPtr = std::shared_ptr<const AssetEntry>;
using AssetEntries = std::vector<AssetEntryPtr>;

/// An object and all that it takes to show it.
struct FetchedObject {
    std::shared_ptr<const SyncObject> syncObject;
    /// In the order in which they must be converted: meshes, textures, materials.
    AssetEntries dependencies;
};

/// Fetches model items together with the items that they refer to. Each version of an item is downloaded once, however
/// many ask for it at the same time or later. Its calls block, are meant for workers, and throw when anything fails.
class ModelFetcher : public std::enable_shared_from_this<ModelFetcher> {
public:
    ModelFetcher(SyncModelProviderPtr client, std::shared_ptr<const IHashProvider> hashes)
        : m_Client(std::move(client)), m_Hashes(std::move(hashes)) {}

    FetchedObject FetchObjectOf(const StreamInstance& instance, const CancellationToken& token);
    /// The item, preceded by its textures if it is a material.
    AssetEntries FetchChangedItem(const StreamAsset& asset, const CancellationToken& token);

private:
    /// The version of an item that was asked for last: on its way, or else here.
    struct StreamCache {
        std::string pendingHash;
        Task<AssetEntryPtr> pending;
        AssetEntryPtr entry;
    };

    AssetEntryPtr Fetch(const StreamKey& key, const CancellationToken& token);
    AssetEntryPtr Fetch(const StreamKey& key, const std::string& hash, const CancellationToken& token);
    AssetEntries FetchAll(const std::vector<StreamKey>& keys, const CancellationToken& token);
    AssetEntries FetchTexturesOf(const AssetEntries& materials, const CancellationToken& token);

    SyncModelProviderPtr m_Client;
    std::shared_ptr<const IHashProvider> m_Hashes;
    std::mutex m_Mutex;
    std::unordered_map<StreamKey, StreamCache> m_StreamCaches;
};

} // namespace Quarn
