/*
 * Holds the latest condensed manifest of each source behind a mutex. Replace swaps in a new one
 * and compares it with the old, while FindHash answers from whichever is current. The manifests
 * are immutable and shared, so the lock covers just the map and the pointers.
 */
#include "streaming/nodes/streamer/ManifestTable.h"

#include "syncmodel/manifest/SyncManifest.h"

#include <utility>

namespace Quarn {

ManifestDiff ManifestTable::Replace(const SyncManifest& manifest) {
    // Built before the lock is taken, so that readers do not wait for the hashing and sorting.
    auto kept = std::make_shared<const KeptManifest>(manifest);
    std::shared_ptr<const KeptManifest> previous;
    {
        const std::lock_guard lock(m_Mutex);
        // For a new source the map creates a null pointer, which ComputeDiff takes as having no
        // predecessor.
        previous = std::exchange(m_Manifests[manifest.SourceId], std::move(kept));
    }
    // Comparing a large manifest takes a while, in which other threads already read the new one.
    return ComputeDiff(previous.get(), manifest);
}

std::optional<std::string> ManifestTable::FindHash(const StreamKey& key) const {
    std::shared_ptr<const KeptManifest> manifest;
    {
        const std::lock_guard lock(m_Mutex);
        const auto source = m_Manifests.find(key.source);
        if (source == m_Manifests.end())
            return std::nullopt;
        // The copied pointer keeps this manifest alive after the lock is released, even if Replace
        // swaps it out meanwhile.
        manifest = source->second;
    }
    const KeptManifest::Item* item = manifest->Find(key.key);
    return item ? std::optional(item->hash.str()) : std::nullopt;
}

} // namespace Quarn
