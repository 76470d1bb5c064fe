#pragma once

#include "syncmodel/keys/PersistentKey.h"
#include "syncmodel/manifest/ManifestEntry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Morvane {
class ManifestData;
}

namespace Quarn {

/// Every item that one source has published into a project.
struct SyncManifest {
    std::string SourceId;
    std::unordered_map<PersistentKey, ManifestEntry> Content;

    /// Replaces an entry of the same key.
    void Append(PersistentKey key, ManifestEntry entry);
    void Append(PersistentKey key, std::string path, std::string hash, const SyncBoundingBox& boundingBox);

    /// Reads the old map form and then the list; of two entries with one key the later stays.
    static SyncManifest FromData(const Morvane::ManifestData& data);
    Morvane::ManifestData ToData() const;
    /// Fills an empty message, which may live on an arena.
    void ToData(Morvane::ManifestData& data) const;

    bool operator==(const SyncManifest&) const = default;
};

/// A manifest can hold hundreds of thousands of entries, so it is shared rather than copied.
using SyncManifestPtr = std::shared_ptr<const SyncManifest>;

struct SyncManifestAsset {
    std::string SourceId;
    SyncManifestPtr Manifest;
};

/// The sync service's word that a source has published again.
struct ManifestUpdatedEventArgs {
    std::string SourceId;

    bool operator==(const ManifestUpdatedEventArgs&) const = default;
};

} // namespace Quarn
