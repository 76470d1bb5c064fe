#pragma once

#include "core/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Quarn {

enum class IndexFormat { UInt16, UInt32 };

/// Vertices and one triangle list per sub-mesh, clockwise seen from the front. The data stays in main memory for
/// picking and measuring. A mesh can be refilled in place, and everything that shows it follows.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : m_Name(std::move(name)) {}
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// Drops all vertices and sub-meshes.
    void Clear();

    std::size_t VertexCount() const { return m_Positions.size(); }
    std::span<const Vec3> Positions() const { return m_Positions; }
    /// Set these first: another number of vertices drops everything else that the mesh holds.
    void SetPositions(std::vector<Vec3> positions);

    /// Normals and texture coordinates are empty or one per vertex; other lengths throw `std::invalid_argument`.
    std::span<const Vec3> Normals() const { return m_Normals; }
    void SetNormals(std::vector<Vec3> normals);
    std::span<const Vec2> Uvs() const { return m_Uvs; }
    void SetUvs(std::vector<Vec2> uvs);

    /// Sets each normal to the area-weighted mean of the triangles that share the vertex.
    void ComputeNormals();
    /// One per vertex: the direction in which u grows, and in w the sign that turns normal × tangent toward growing
    /// v. Only normal maps need them, so they are computed when first asked for.
    std::span<const Vec4> Tangents() const;

    std::size_t SubMeshCount() const { return m_SubMeshes.size(); }
    std::span<const std::uint32_t> Indices(std::size_t subMesh) const { return m_SubMeshes.at(subMesh); }
    /// Adds empty sub-meshes up to `subMesh` as needed. Throws `std::invalid_argument` unless the indices form whole
    /// triangles of existing vertices.
    void SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices);
    std::size_t TriangleCount() const;

    /// The width of the indices on the graphics processor: the one asked for, unless 16 bits are too few.
    IndexFormat GetIndexFormat() const;
    void SetIndexFormat(IndexFormat format);

    /// The box around all vertices.
    const Bounds& GetBounds() const { return m_Bounds; }

    /// Changes with every edit, so that copies of the data can tell when they are stale.
    std::uint64_t Revision() const { return m_Revision; }
    /// Counts the edits of all meshes in use. While it stands still, the renderer need not look at any mesh.
    static std::uint64_t EditsInUse();

private:
    friend class MeshVisual;

    void NoteEdit();

    std::string m_Name;
    std::vector<Vec3> m_Positions;
    std::vector<Vec3> m_Normals;
    std::vector<Vec2> m_Uvs;
    mutable std::vector<Vec4> m_Tangents;
    std::vector<std::vector<std::uint32_t>> m_SubMeshes;
    Bounds m_Bounds{};
    std::uint64_t m_Revision = 0;
    IndexFormat m_IndexFormat = IndexFormat::UInt16;
    /// The number of visuals that hold the mesh.
    int m_Uses = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Quarn
