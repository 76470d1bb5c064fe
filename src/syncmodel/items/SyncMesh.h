#pragma once

#include "core/Math.h"
#include "syncmodel/items/ISyncModel.h"
#include "syncmodel/items/SyncSubMesh.h"
#include "syncmodel/keys/SyncId.h"

#include <string>
#include <utility>
#include <vector>

namespace Morvane {
class MeshData;
}

namespace Quarn {

/// Triangle geometry, exactly as published: nothing has checked the indices or that the lists are equally long.
struct SyncMesh final : ISyncModel {
    static constexpr SyncModelKind k_Kind = SyncModelKind::Mesh;

    SyncId Id;
    std::string Name;
    std::vector<Vec3> Vertices;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<SyncSubMesh> SubMeshes;

    SyncMesh() = default;
    SyncMesh(SyncId id, std::string name) : Id(std::move(id)), Name(std::move(name)) {}

    static SyncMesh FromData(const Morvane::MeshData& data);
    Morvane::MeshData ToData() const;

    SyncModelKind Kind() const override { return k_Kind; }

    bool operator==(const SyncMesh&) const = default;
};

} // namespace Quarn
