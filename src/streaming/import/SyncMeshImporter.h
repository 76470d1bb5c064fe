#pragma once

#include "streaming/import/RuntimeImporter.h"

namespace Quarn {

class Mesh;
struct SyncMesh;

/// Copies published geometry into a mesh, making up for missing normals and texture coordinates.
class SyncMeshImporter final : public RuntimeImporter<SyncMesh, Mesh> {
public:
    /// Throws, and leaves the mesh as it was, unless the indices form whole triangles of existing vertices.
    void Reimport(const Synced& synced, Mesh& mesh) const override;

private:
    std::shared_ptr<Mesh> CreateNew(const SyncMesh& model) const override;
};

} // namespace Quarn
