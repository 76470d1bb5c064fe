/*
 * Condenses a manifest into two parallel arrays sorted by hash code, and compares such a copy with
 * a newer manifest. ComputeDiff walks the new manifest for additions, then the kept items for
 * removals and changes. Both passes look items up by key, so the order of either side does not
 * matter.
 */
#include "streaming/nodes/streamer/ManifestDiff.h"

#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <algorithm>

namespace Quarn {

KeptManifest::KeptManifest(const SyncManifest& manifest) {
    using Entry = std::pair<const PersistentKey, ManifestEntry>;
    std::vector<std::pair<std::size_t, const Entry*>> order;
    order.reserve(manifest.Content.size());
    // Entry has to be exactly the container's element type. Otherwise the loop variable would bind
    // to a converted temporary, and the stored pointer would dangle.
    for (const Entry& entry : manifest.Content)
        order.emplace_back(std::hash<PersistentKey>{}(entry.first), &entry);
    // Sorts small pairs of hash code and pointer, so that the items themselves are copied just
    // once, in their final order.
    std::ranges::sort(order, {}, &std::pair<std::size_t, const Entry*>::first);

    m_HashCodes.reserve(order.size());
    m_Items.reserve(order.size());
    for (const auto& [hashCode, entry] : order) {
        m_HashCodes.push_back(hashCode);
        m_Items.push_back({entry->first, entry->second.Hash, entry->second.BoundingBox});
    }
}

const KeptManifest::Item* KeptManifest::Find(const PersistentKey& key) const {
    const std::size_t hashCode = std::hash<PersistentKey>{}(key);
    // Different keys can share a hash code, so the whole run of equal codes is tried. With codes
    // 3, 7, 7, 9 a search for 7 compares the keys at places 1 and 2.
    for (auto at = std::ranges::lower_bound(m_HashCodes, hashCode); at != m_HashCodes.end() && *at == hashCode; ++at) {
        const Item& item = m_Items[static_cast<std::size_t>(at - m_HashCodes.begin())];
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

ManifestDiff ComputeDiff(const KeptManifest* previous, const SyncManifest& current) {
    const auto asset = [&](const PersistentKey& key, const HashText& hash, const SyncBoundingBox& boundingBox) {
        return StreamAsset{{current.SourceId, key}, hash, boundingBox};
    };

    ManifestDiff diff;
    for (const auto& [key, entry] : current.Content) {
        if (previous ? !previous->Find(key) : key.IsKeyFor<SyncObjectInstance>())
            diff.added.push_back(asset(key, entry.Hash, entry.BoundingBox));
    }
    if (!previous)
        return diff;

    for (const KeptManifest::Item& before : previous->Items()) {
        // An item in both manifests with equal hash and box falls through both branches and is not
        // reported.
        const auto after = current.Content.find(before.key);
        if (after == current.Content.end())
            diff.removed.push_back(asset(before.key, before.hash, before.boundingBox));
        else if (after->second.Hash != before.hash || after->second.BoundingBox != before.boundingBox)
            diff.changed.push_back(asset(before.key, after->second.Hash, after->second.BoundingBox));
    }
    return diff;
}

} // namespace Quarn
