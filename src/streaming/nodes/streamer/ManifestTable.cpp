#include "streaming/nodes/streamer/ManifestTable.h"

#include "syncmodel/manifest/SyncManifest.h"

namespace Quarn {

ManifestDiff ManifestTable::Replace(const SyncManifest& manifest) {
    std::shared_ptr<const KeptManifest> previous;
    {
        const std::lock_guard lock(m_Mutex);
        if (const auto source = m_Manifests.find(manifest.SourceId); source != m_Manifests.end())
            previous = source->second;
    }
    // Comparing and keeping a large manifest takes a while, in which other threads still read the previous one.
    ManifestDiff diff = ComputeDiff(previous.get(), manifest);
    auto kept = std::make_shared<const KeptManifest>(manifest);
    const std::lock_guard lock(m_Mutex);
    m_Manifests[manifest.SourceId] = std::move(kept);
    return diff;
}

std::optional<std::string> ManifestTable::FindHash(const StreamKey& key) const {
    std::shared_ptr<const KeptManifest> manifest;
    {
        const std::lock_guard lock(m_Mutex);
        const auto source = m_Manifests.find(key.source);
        if (source == m_Manifests.end())
            return std::nullopt;
        manifest = source->second;
    }
    const KeptManifest::Item* item = manifest->Find(key.key);
    return item ? std::optional(item->hash.str()) : std::nullopt;
}

} // namespace Quarn
