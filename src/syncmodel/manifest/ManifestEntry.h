#pragma once

#include "syncmodel/items/SyncBoundingBox.h"
#include "syncmodel/keys/HashText.h"
#include "syncmodel/keys/PersistentKey.h"

#include <string>

namespace Morvane {
class ManifestDataEntry;
}

namespace Quarn {

/// What a manifest knows about one item without fetching it.
struct ManifestEntry {
    HashText Hash;         ///< Of the item's content, as 32 lower-case hexadecimal digits.
    std::string ModelPath; ///< On the publishing side; may be empty.
    SyncBoundingBox BoundingBox;

    static ManifestEntry FromData(const Morvane::ManifestDataEntry& data);
    static SyncBoundingBox BoundingBoxOf(const Morvane::ManifestDataEntry& data);
    Morvane::ManifestDataEntry ToData(const PersistentKey& key) const;

    bool operator==(const ManifestEntry&) const = default;
};

} // namespace Quarn
