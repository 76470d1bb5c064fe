#include "streaming/nodes/streamer/ManifestDiff.h"

#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/manifest/SyncManifest.h"

namespace Quarn {

ManifestDiff ComputeDiff(const SyncManifest* previous, const SyncManifest& current) {
    const auto asset = [&](const PersistentKey& key, const ManifestEntry& entry) {
        return StreamAsset{{current.SourceId, key}, entry.Hash, entry.BoundingBox};
    };

    ManifestDiff diff;
    for (const auto& [key, entry] : current.Content) {
        if (previous ? !previous->Content.contains(key) : key.IsKeyFor<SyncObjectInstance>())
            diff.added.push_back(asset(key, entry));
    }
    if (!previous)
        return diff;

    for (const auto& [key, before] : previous->Content) {
        const auto after = current.Content.find(key);
        if (after == current.Content.end())
            diff.removed.push_back(asset(key, before));
        else if (after->second.Hash != before.Hash || after->second.BoundingBox != before.BoundingBox)
            diff.changed.push_back(asset(key, after->second));
    }
    return diff;
}

} // namespace Quarn
