#pragma once

#include "streaming/nodes/streamer/ManifestDiff.h"
#include "streaming/pipeline/Caches.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Quarn {

/// What the latest manifest of each source says. Any thread may use it.
class ManifestTable final : public IHashProvider, public std::enable_shared_from_this<ManifestTable> {
public:
    /// Keeps the manifest in place of its source's previous one at once, and tells how the two differ. One thread at
    /// a time.
    ManifestDiff Replace(const SyncManifest& manifest);

    std::optional<std::string> FindHash(const StreamKey& key) const override;
    std::shared_ptr<const IHashProvider> Share() const override { return shared_from_this(); }

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<std::string, std::shared_ptr<const KeptManifest>> m_Manifests;
};

} // namespace Quarn
