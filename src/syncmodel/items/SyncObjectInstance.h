/*
 * Defines an instance: its own id and name, the id of the object it places, a transform and
 * optional metadata. Many instances can share one definition, since none of them holds a copy.
 */
#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/items/SyncMetadata.h"
#include "syncmodel/items/SyncTransform.h"
#include "syncmodel/keys/SyncId.h"

#include <optional>
#include <string>
#include <utility>

namespace Morvane {
class ObjectDataInstance;
}

namespace Quarn {

/// One placement of a `SyncObject` in the model.
struct SyncObjectInstance final : ISyncModel {
    static constexpr SyncModelKind k_Kind = SyncModelKind::ObjectInstance;

    SyncId Id;
    std::string Name;
    // Names the `SyncObject` to place, and is distinct from `Id`, which identifies this instance.
    SyncId ObjectId;
    SyncTransform Transform;
    // Absent by default, so a new instance writes no metadata field.
    std::optional<SyncMetadata> Metadata;

    SyncObjectInstance() = default;
    SyncObjectInstance(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    static SyncObjectInstance FromData(const Morvane::ObjectDataInstance& data);
    Morvane::ObjectDataInstance ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncObjectInstance&) const = default;
};

} // namespace Quarn
