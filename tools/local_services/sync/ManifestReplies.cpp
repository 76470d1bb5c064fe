/*
 * Builds the two forms in which a manifest goes out. A delta compares the client's revision with
 * the last one, entry by entry, while the map form copies one whole manifest into deprecated
 * fields. Both work from their arguments alone and keep no state.
 */
#include "local_services/sync/ManifestReplies.h"

#include "ServiceModels.pb.h"
#include "syncmodel/manifest/DeprecatedManifestFields.h"

#include <algorithm>

namespace Quarn {

// Needs at least one revision, as the last is read unconditionally. With versions 1, 2 and 3 at
// hand, a client at 2 gets the differences from 2 to 3; a client at 0 is compared with an empty
// manifest, so every entry counts as modified and none as removed.
Morvane::ManifestDeltaResponse MakeManifestDelta(std::span<const ProjectFolder::Revision> revisions,
                                                 const std::string& clientVersion) {
    const auto known = std::ranges::find(revisions, clientVersion, &ProjectFolder::Revision::version);
    const SyncManifest nothing;
    const auto& before = (known == revisions.end() ? nothing : *known->manifest).Content;
    const auto& after = revisions.back().manifest->Content;

    Morvane::ManifestDeltaResponse delta;
    delta.set_version(revisions.back().version);
    delta.set_reset(known == revisions.end());
    for (const auto& [key, entry] : after) {
        const auto former = before.find(key);
        if (former == before.end() || former->second != entry)
            *delta.add_modifiedentries() = entry.ToData(key);
    }
    for (const auto& [key, entry] : before) {
        if (!after.contains(key))
            *delta.add_removedkeys() = key.ToData();
    }
    return delta;
}

Morvane::ManifestData MakeMapFormManifest(const SyncManifest& manifest) {
    Morvane::ManifestData data;
    data.set_sourceid(manifest.SourceId);
    for (const auto& [key, entry] : manifest.Content) {
        Morvane::ManifestDataEntry& mapped =
            DeprecatedManifestFields::Entries(data)[key.TypeName.str() + ";" + key.Name];
        DeprecatedManifestFields::HashString(mapped) = entry.Hash;
        mapped.set_modelpath(entry.ModelPath);
        // An entry whose box converts to nothing leaves the field unset.
        if (auto box = entry.BoundingBox.ToData())
            *mapped.mutable_boundingbox() = std::move(*box);
    }
    return data;
}

} // namespace Quarn
