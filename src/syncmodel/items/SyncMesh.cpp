/*
 * Converts a mesh between its message and the struct, copying each list element by element. Order
 * is kept throughout, since the sub-meshes refer to vertices by position. List lengths are not
 * compared and indices are not checked, so code that uses a mesh has to do both.
 */
#include "syncmodel/items/SyncMesh.h"

#include "syncmodel/items/DataUtils.h"

#include "Mesh.pb.h"

namespace Quarn {

namespace {

// `Vector` appears only in the result, so the caller must name it; `Messages` is deduced from the
// repeated field.
template <class Vector, class Messages>
std::vector<Vector> VectorsFromData(const Messages& messages) {
    std::vector<Vector> vectors;
    vectors.reserve(messages.size());
    for (const auto& message : messages)
        vectors.push_back(DataUtils::FromData(message));
    return vectors;
}

// Appends without clearing, so the target list should start out empty, as it does in the new
// message that `ToData` fills.
template <class Vector, class Messages>
void VectorsToData(const std::vector<Vector>& vectors, Messages& messages) {
    messages.Reserve(static_cast<int>(vectors.size()));
    for (const auto& vector : vectors)
        messages.Add(DataUtils::ToData(vector));
}

} // namespace

SyncMesh SyncMesh::FromData(const Morvane::MeshData& data) {
    SyncMesh mesh(SyncId::FromData(data.id()), data.name());
    mesh.Vertices = VectorsFromData<Vec3>(data.vertices());
    mesh.Normals = VectorsFromData<Vec3>(data.normals());
    mesh.Uvs = VectorsFromData<Vec2>(data.uvs());
    mesh.SubMeshes = DataUtils::ListFromData<SyncSubMesh>(data.submeshes());
    return mesh;
}

Morvane::MeshData SyncMesh::ToData() const {
    Morvane::MeshData data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    VectorsToData(Vertices, *data.mutable_vertices());
    VectorsToData(Normals, *data.mutable_normals());
    VectorsToData(Uvs, *data.mutable_uvs());
    DataUtils::ListToData(SubMeshes, *data.mutable_submeshes());
    return data;
}

} // namespace Quarn
