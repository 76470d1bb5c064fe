#pragma once

#include "streaming/pipeline/StreamRecords.h"

#include <span>
#include <vector>

namespace Quarn {

struct SyncManifest;

/// What is kept of a source's manifest once it has been compared: each item's key, hash and box, side by side in the
/// order of their keys' hash codes. A large project names hundreds of thousands of items, and a table node each, with
/// its model path, would cost half as much again.
class KeptManifest {
public:
    struct Item {
        PersistentKey key;
        HashText hash;
        SyncBoundingBox boundingBox;
    };

    explicit KeptManifest(const SyncManifest& manifest);

    const Item* Find(const PersistentKey& key) const;
    std::span<const Item> Items() const { return m_Items; }

private:
    /// Ascending, one for each item.
    std::vector<std::size_t> m_HashCodes;
    std::vector<Item> m_Items;
};

/// How one source's manifest differs from its predecessor. The lists are in no particular order.
struct ManifestDiff {
    /// With their old hashes and boxes.
    std::vector<StreamAsset> removed;
    std::vector<StreamAsset> added;
    /// Their hash or their box differs; a new model path alone is no change.
    std::vector<StreamAsset> changed;
};

/// Without a previous manifest only the instances count as added: all else is fetched when an instance needs it.
ManifestDiff ComputeDiff(const KeptManifest* previous, const SyncManifest& current);

} // namespace Quarn
