/*
 * Converts a manifest entry between its message, which holds the hash as 16 raw bytes, and the
 * struct, which holds it as hexadecimal text.
 */
#include "syncmodel/manifest/ManifestEntry.h"

#include "syncmodel/keys/MD5Hash.h"

#include "Manifest.pb.h"

namespace Quarn {

ManifestEntry ManifestEntry::FromData(const Morvane::ManifestDataEntry& data) {
    return {MD5Hash::FromBytes(data.hash()).ToString(), data.modelpath(), BoundingBoxOf(data)};
}

SyncBoundingBox ManifestEntry::BoundingBoxOf(const Morvane::ManifestDataEntry& data) {
    return data.has_boundingbox() ? SyncBoundingBox::FromData(data.boundingbox()) : SyncBoundingBox();
}

Morvane::ManifestDataEntry ManifestEntry::ToData(const PersistentKey& key) const {
    Morvane::ManifestDataEntry data;
    // Throws std::invalid_argument unless Hash is exactly 32 hexadecimal digits. Either case is
    // accepted, but the bytes read back as lower case.
    data.set_hash(MD5Hash::FromHex(Hash).ToByteString());
    data.set_modelpath(ModelPath);
    if (auto box = BoundingBox.ToData())
        *data.mutable_boundingbox() = std::move(*box);
    *data.mutable_key() = key.ToData();
    return data;
}

} // namespace Quarn
