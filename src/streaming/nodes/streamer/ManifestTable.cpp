#include "streaming/nodes/streamer/ManifestTable.h"

#include <utility>

namespace Quarn {

SyncManifestPtr ManifestTable::Replace(SyncManifestPtr manifest) {
    const std::lock_guard lock(m_Mutex);
    SyncManifestPtr& stored = m_Manifests[manifest->SourceId];
    return std::exchange(stored, std::move(manifest));
}

std::optional<std::string> ManifestTable::FindHash(const StreamKey& key) const {
    const std::lock_guard lock(m_Mutex);
    const auto source = m_Manifests.find(key.source);
    if (source == m_Manifests.end())
        return std::nullopt;
    const auto entry = source->second->Content.find(key.key);
    if (entry == source->second->Content.end())
        return std::nullopt;
    return entry->second.Hash;
}

} // namespace Quarn
