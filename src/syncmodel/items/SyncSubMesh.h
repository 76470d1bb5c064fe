#pragma once

#include <cstdint>
#include <vector>

namespace Morvane {
class SubMeshData;
}

namespace Quarn {

/// The faces of a mesh that share one material.
struct SyncSubMesh {
    std::vector<std::int32_t> Triangles; ///< Three vertex indices a triangle.

    static SyncSubMesh FromData(const Morvane::SubMeshData& data);
    Morvane::SubMeshData ToData() const;

    bool operator==(const SyncSubMesh&) const = default;
};

} // namespace Quarn
