/*
 * Finds the mesh triangle behind a physics hit and reads its corners and normal.
 */
#include "streaming/picking/PickResult.h"

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Quarn {
namespace {

HitTriangle ReadTriangle(const Mesh& mesh, std::span<const std::uint32_t> corners) {
    HitTriangle triangle;
    std::ranges::transform(corners, triangle.vertices.begin(), [&](auto corner) { return mesh.Positions()[corner]; });

    const auto& [a, b, c] = triangle.vertices;
    const std::span<const Vec3> normals = mesh.Normals();
    // Without stored normals, the normal comes from the winding of the corners.
    triangle.normal = normals.empty() ? Normalized(glm::cross(b - a, c - a))
                                      : (normals[corners[0]] + normals[corners[1]] + normals[corners[2]]) / 3.0f;
    return triangle;
}

} // namespace

std::optional<HitTriangle> HitTriangle::Of(const RayHit& hit) {
    const Mesh* mesh = hit.collider ? hit.collider->GetMesh() : nullptr;
    if (!mesh || hit.triangleIndex < 0)
        return std::nullopt;

    // The triangle index counts through all sub-meshes. With 6 and 9 indices, triangle 3 starts at
    // 9; that is past the first sub-mesh, so 9 - 6 = 3 is its start in the second.
    size_t first = 3 * static_cast<size_t>(hit.triangleIndex);
    for (size_t subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh) {
        const std::span<const std::uint32_t> indices = mesh->Indices(subMesh);
        if (first < indices.size())
            return ReadTriangle(*mesh, indices.subspan(first, 3));
        first -= indices.size();
    }
    return std::nullopt;
}

} // namespace Quarn
