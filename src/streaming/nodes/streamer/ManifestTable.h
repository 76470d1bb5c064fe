#pragma once

#include "streaming/pipeline/Caches.h"
#include "syncmodel/manifest/SyncManifest.h"

#include <mutex>
#include <unordered_map>

namespace Quarn {

/// The latest manifest of each source. Any thread may use it.
class ManifestTable final : public IHashProvider, public std::enable_shared_from_this<ManifestTable> {
public:
    /// Stores the manifest and gives back its source's previous one, if there was any.
    SyncManifestPtr Replace(SyncManifestPtr manifest);

    std::optional<std::string> FindHash(const StreamKey& key) const override;
    std::shared_ptr<const IHashProvider> Share() const override { return shared_from_this(); }

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<std::string, SyncManifestPtr> m_Manifests;
};

} // namespace Quarn
