/*
 * Merges a delta into a manifest, and restates the old map form of a manifest as such a delta.
 * Both key lists are checked before anything moves, so a malformed entry throws while the manifest
 * is still whole. The merged list is built inside the delta, by adding the manifest's surviving
 * entries to the modified ones, and is then swapped into the manifest.
 */
#include "services/protocols/ManifestDelta.h"

#include "syncmodel/items/DataUtils.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/keys/PersistentKey.h"
#include "syncmodel/manifest/DeprecatedManifestFields.h"

#include "ServiceModels.pb.h"

#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace Quarn {

namespace {

using Entries = google::protobuf::RepeatedPtrField<Morvane::ManifestDataEntry>;

/// A wire key that borrows its id from the message.
struct KeyView {
    // Valid only while the message that owns the string lives and leaves it unchanged.
    std::string_view id;
    Morvane::AssetType assetType;

    explicit KeyView(const Morvane::AssetKeyData& key) : id(key.id().value()), assetType(key.assettype()) {}

    bool operator==(const KeyView&) const = default;
};

struct KeyViewHash {
    std::size_t operator()(const KeyView& key) const {
        return std::hash<std::string_view>{}(key.id) + static_cast<std::size_t>(key.assetType);
    }
};

using KeySet = std::unordered_set<KeyView, KeyViewHash>;

KeySet UniqueKeysOf(const Entries& entries) {
    KeySet keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) {
        DataUtils::Require(entry.has_key(), "ManifestDataEntry.key");
        DataUtils::Require(entry.key().has_id(), "AssetKeyData.id");
        if (!keys.emplace(entry.key()).second)
            throw std::invalid_argument("The manifest lists the item '" + entry.key().id().value() + "' twice");
    }
    return keys;
}

} // namespace

void ApplyDelta(Morvane::ManifestData& manifest, Morvane::ManifestDeltaResponse&& delta) {
    // The returned set is dropped; the call is here for its throw on a missing or repeated key.
    UniqueKeysOf(manifest.entries());
    auto superseded = UniqueKeysOf(delta.modifiedentries());

    auto& entries = *delta.mutable_modifiedentries();
    // With a reset nothing old is carried over, so the removed keys have no effect.
    if (!delta.reset()) {
        for (const auto& key : delta.removedkeys())
            superseded.emplace(key);
        for (auto& entry : *manifest.mutable_entries()) {
            // The views in the set outlast the growth of this list, because a RepeatedPtrField
            // holds pointers and its messages stay in place.
            if (!superseded.contains(KeyView(entry.key())))
                entries.Add(std::move(entry));
        }
    }
    manifest.mutable_entries()->Swap(&entries);
    manifest.set_manifestversion(delta.version());
}

Morvane::ManifestDeltaResponse ConvertDeprecatedManifestToManifestDeltaResponse(Morvane::ManifestData manifest) {
    Morvane::ManifestDeltaResponse delta;
    delta.set_reset(true);
    for (auto& [keyText, entry] : DeprecatedManifestFields::Entries(manifest)) {
        *entry.mutable_key() = PersistentKey::Decode(keyText).ToData();
        // This is a reference into the entry, so the text must be converted before it is cleared.
        auto& hashText = DeprecatedManifestFields::HashString(entry);
        entry.set_hash(MD5Hash::FromHex(hashText).ToByteString());
        hashText.clear();
        // Reads the type from the key decoded above, so the key has to be set first.
        if (entry.key().assettype() != Morvane::OBJECT_INSTANCE)
            entry.clear_boundingbox();
        delta.mutable_modifiedentries()->Add(std::move(entry));
    }
    return delta;
}

} // namespace Quarn
