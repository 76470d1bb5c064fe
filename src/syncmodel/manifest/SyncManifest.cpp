/*
 * Converts a source's manifest between its protobuf message and a map by key. Reading puts both
 * the old map form and the newer list through Append, while writing fills only the list, so a
 * manifest read from the old form goes out in the new one. An entry whose key cannot be read
 * throws and so fails the whole read.
 */
#include "syncmodel/manifest/SyncManifest.h"

#include "syncmodel/items/DataUtils.h"
#include "syncmodel/manifest/DeprecatedManifestFields.h"

#include "Manifest.pb.h"

namespace Quarn {

void SyncManifest::Append(PersistentKey key, ManifestEntry entry) {
    Content.insert_or_assign(std::move(key), std::move(entry));
}

void SyncManifest::Append(PersistentKey key, std::string path, std::string hash, const SyncBoundingBox& boundingBox) {
    Append(std::move(key), {std::move(hash), std::move(path), boundingBox});
}

SyncManifest SyncManifest::FromData(const Morvane::ManifestData& data) {
    const auto& oldEntries = DeprecatedManifestFields::Entries(data);
    SyncManifest manifest;
    manifest.SourceId = data.sourceid();
    manifest.Content.reserve(oldEntries.size() + data.entries().size());
    for (const auto& [keyText, entry] : oldEntries) {
        // The old form holds the hash as text, which goes in as it stands; entries of the list
        // carry bytes that FromData turns into text.
        manifest.Append(PersistentKey::Decode(keyText), entry.modelpath(), DeprecatedManifestFields::HashString(entry),
                        ManifestEntry::BoundingBoxOf(entry));
    }
    for (const auto& entry : data.entries()) {
        DataUtils::Require(entry.has_key(), "ManifestDataEntry.key");
        manifest.Append(PersistentKey::FromData(entry.key()), ManifestEntry::FromData(entry));
    }
    return manifest;
}

Morvane::ManifestData SyncManifest::ToData() const {
    Morvane::ManifestData data;
    ToData(data);
    return data;
}

void SyncManifest::ToData(Morvane::ManifestData& data) const {
    data.set_sourceid(SourceId);
    data.mutable_entries()->Reserve(static_cast<int>(Content.size()));
    // The map has no fixed order, so equal manifests may list their entries differently.
    for (const auto& [key, entry] : Content)
        data.mutable_entries()->Add(entry.ToData(key));
}

} // namespace Quarn
