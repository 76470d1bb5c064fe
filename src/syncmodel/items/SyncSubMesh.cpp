/*
 * Copies a sub-mesh's vertex indices between message and struct in order, without checking their
 * range or that they form whole triangles.
 */
#include "syncmodel/items/SyncSubMesh.h"

#include "Mesh.pb.h"

namespace Quarn {

SyncSubMesh SyncSubMesh::FromData(const Morvane::SubMeshData& data) {
    return {.Triangles = std::vector<std::int32_t>(data.triangles().begin(), data.triangles().end())};
}

Morvane::SubMeshData SyncSubMesh::ToData() const {
    Morvane::SubMeshData data;
    data.mutable_triangles()->Assign(Triangles.begin(), Triangles.end());
    return data;
}

} // namespace Quarn
