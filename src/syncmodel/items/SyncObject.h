/*
 * Defines an object as a value that owns its parts and its children but refers to its mesh and
 * materials by id. Copying or comparing one therefore covers the whole tree below it, though not
 * the meshes and materials.
 */
#pragma once

#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/items/SyncCamera.h"
#include "syncmodel/items/SyncLight.h"
#include "syncmodel/items/SyncMetadata.h"
#include "syncmodel/items/SyncRPC.h"
#include "syncmodel/items/SyncTransform.h"
#include "syncmodel/keys/SyncId.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane {
// A forward declaration is enough to declare the conversions; code that calls them must include
// the generated header.
class ObjectData;
}

namespace Quarn {

/// The definition of an object, which any number of instances place in the model.
struct SyncObject final : ISyncModel {
    // `VisitModel` casts an item by what `Kind()` returns, so this must be the kind that
    // `VisitKind` maps to this struct.
    static constexpr SyncModelKind k_Kind = SyncModelKind::Object;

    SyncId Id;
    std::string Name;
    SyncId MeshId;
    std::vector<SyncId> MaterialIds; ///< One for each sub-mesh.
    SyncTransform Transform;
    std::optional<SyncLight> Light;
    std::optional<SyncCamera> Camera;
    std::optional<SyncRPC> Rpc;
    // Present but empty by default, unlike in `SyncObjectInstance`, so a new object writes a
    // metadata field.
    std::optional<SyncMetadata> Metadata = SyncMetadata{};
    std::vector<SyncObject> Children;

    SyncObject() = default;
    SyncObject(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    static SyncObject FromData(const Morvane::ObjectData& data);
    Morvane::ObjectData ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncObject&) const = default;
};

} // namespace Quarn
