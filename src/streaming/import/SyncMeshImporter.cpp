/*
 * Refills an engine mesh from published geometry. CreateNew makes a mesh with nothing but a name;
 * Reimport checks the indices, clears the mesh, then sets positions, texture coordinates,
 * triangles and normals in turn.
 */
#include "streaming/import/SyncMeshImporter.h"

#include "engine/render/Mesh.h"
#include "syncmodel/items/SyncMesh.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Quarn {
namespace {

constexpr std::size_t k_MaxUInt16VertexCount = 65530;

// With 4 vertices, index 3 passes while 4 and -1 throw. A submesh without triangles passes too.
void CheckIndices(const SyncMesh& model) {
    const auto isVertex = [&](std::int32_t index) { return index >= 0 && std::cmp_less(index, model.Vertices.size()); };
    for (const SyncSubMesh& subMesh : model.SubMeshes) {
        if (subMesh.Triangles.size() % 3 != 0 || !std::ranges::all_of(subMesh.Triangles, isVertex))
            throw std::invalid_argument("The mesh '" + model.Id.Value + "' has invalid triangle indices.");
    }
}

} // namespace

std::shared_ptr<Mesh> SyncMeshImporter::CreateNew(const SyncMesh& model) const {
    return std::make_shared<Mesh>(model.Name);
}

void SyncMeshImporter::Reimport(const Synced& synced, Mesh& mesh) const {
    const SyncMesh& model = *synced.data;
    CheckIndices(model);

    const std::size_t vertexCount = model.Vertices.size();
    mesh.Clear();
    // 65530 vertices still get 16-bit indices, 65531 get 32-bit ones.
    mesh.SetIndexFormat(vertexCount > k_MaxUInt16VertexCount ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh.SetPositions(model.Vertices);

    std::vector<Vec2> uvs = model.Uvs;
    // Pads missing coordinates with zeros and drops surplus ones, so that their count equals the
    // vertex count.
    uvs.resize(vertexCount, Vec2(0));
    mesh.SetUvs(std::move(uvs));

    for (std::size_t index = 0; index < model.SubMeshes.size(); ++index) {
        const std::vector<std::int32_t>& triangles = model.SubMeshes[index].Triangles;
        mesh.SetIndices(index, {triangles.begin(), triangles.end()});
    }

    // A list of any other length is ignored as a whole. Computing normals takes the positions and
    // triangles, so this comes last.
    if (model.Normals.size() == vertexCount)
        mesh.SetNormals(model.Normals);
    else
        mesh.ComputeNormals();
}

} // namespace Quarn
