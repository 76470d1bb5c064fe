/*
 * Holds vertex and index data, checks it on entry, and derives bounds, normals and tangents from
 * it. Positions fix the vertex count against which the other setters validate. Every setter of
 * mesh data ends in `NoteEdit`, which raises the revision and discards the cached tangents.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace Quarn {
namespace {

// The highest 16-bit index restarts the primitive in OpenGL ES, so it cannot name a vertex.
constexpr std::size_t k_Max16BitVertices = 0xFFFF;

// Raised with relaxed ordering: the count itself is exact, but reading it does not order access to
// any mesh data.
std::atomic<std::uint64_t> s_EditsInUse;

void ExpectOnePerVertex(std::size_t count, std::size_t vertices) {
    if (count != 0 && count != vertices)
        throw std::invalid_argument("A mesh needs one value per vertex");
}

// Reads indices in threes without a bounds check, relying on `SetIndices` to have refused
// incomplete triangles.
template <typename Visit>
void ForEachTriangle(const std::vector<std::vector<std::uint32_t>>& subMeshes, Visit visit) {
    for (const auto& indices : subMeshes) {
        for (std::size_t i = 0; i < indices.size(); i += 3)
            visit(indices[i], indices[i + 1], indices[i + 2]);
    }
}

/// Unlike the engine's general normalising, this works for the tiny cross products of millimetre-sized triangles.
Vec3 DirectionOr(Vec3 vector, Vec3 fallback) {
    const float length = glm::length(vector);
    return length > 0 && std::isfinite(length) ? vector / length : fallback;
}

Vec3 AnyPerpendicular(Vec3 normal) {
    // A unit normal with |x| of at least 0.9 has |z| below 0.44, so the chosen axis is never close
    // to parallel with it.
    const Vec3 other = std::abs(normal.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    return DirectionOr(other - normal * glm::dot(normal, other), other);
}

} // namespace

// Uses, revision and cached tangents start afresh, since they belong to the one object and not to
// its data.
Mesh::Mesh(const Mesh& other)
    : m_Name(other.m_Name),
      m_Positions(other.m_Positions),
      m_Normals(other.m_Normals),
      m_Uvs(other.m_Uvs),
      m_SubMeshes(other.m_SubMeshes),
      m_Bounds(other.m_Bounds),
      m_IndexFormat(other.m_IndexFormat) {}

std::uint64_t Mesh::EditsInUse() {
    return s_EditsInUse.load(std::memory_order_relaxed);
}

void Mesh::NoteEdit() {
    ++m_Revision;
    m_Tangents = {};
    if (m_Uses > 0)
        s_EditsInUse.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::Clear() {
    SetPositions({});
    // `SetPositions` keeps the sub-meshes when the vertex count does not change, as in a mesh
    // without vertices, so they are dropped here as well.
    m_SubMeshes.clear();
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
    // With an equal count the old normals, coordinates and indices still fit and stay, so moved
    // vertices may need `ComputeNormals` again.
    if (positions.size() != m_Positions.size()) {
        m_Normals.clear();
        m_Uvs.clear();
        m_SubMeshes.clear();
    }
    m_Positions = std::move(positions);

    // The box starts at a vertex rather than at the origin, which it would otherwise always
    // include. Without vertices it is a point at zero.
    const Vec3 first = m_Positions.empty() ? Vec3(0) : m_Positions.front();
    m_Bounds = {first, first};
    for (const Vec3& position : m_Positions)
        m_Bounds.Include(position);
    NoteEdit();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    ExpectOnePerVertex(normals.size(), VertexCount());
    m_Normals = std::move(normals);
    NoteEdit();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
    ExpectOnePerVertex(uvs.size(), VertexCount());
    m_Uvs = std::move(uvs);
    NoteEdit();
}

void Mesh::SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("The indices of a mesh must form whole triangles");
    // Both checks precede any change, so a refused list leaves the mesh as it was.
    if (std::ranges::any_of(indices, [this](std::uint32_t index) { return index >= VertexCount(); }))
        throw std::invalid_argument("An index of a mesh names a vertex that it does not have");

    m_SubMeshes.resize(std::max(m_SubMeshes.size(), subMesh + 1));
    m_SubMeshes[subMesh] = std::move(indices);
    NoteEdit();
}

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& indices : m_SubMeshes)
        count += indices.size() / 3;
    return count;
}

IndexFormat Mesh::GetIndexFormat() const {
    // 65535 vertices still fit, with 65534 as the highest index; one more forces 32 bits.
    return VertexCount() > k_Max16BitVertices ? IndexFormat::UInt32 : m_IndexFormat;
}

void Mesh::SetIndexFormat(IndexFormat format) {
    m_IndexFormat = format;
    NoteEdit();
}

void Mesh::ComputeNormals() {
    std::vector<Vec3> normals(VertexCount(), Vec3(0));
    ForEachTriangle(m_SubMeshes, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product is left unnormalised because its length is twice the triangle's area,
        // which supplies the weight.
        const Vec3 weighted = glm::cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
        for (const std::uint32_t corner : {a, b, c})
            normals[corner] += weighted;
    });
    // Vertices that no triangle with an area uses get an upward normal.
    for (Vec3& normal : normals)
        normal = DirectionOr(normal, Vec3(0, 1, 0));
    SetNormals(std::move(normals));
}

// Fills the cache on the first call after an edit, although it is const. The span it returns holds
// only until the next edit.
std::span<const Vec4> Mesh::Tangents() const {
    if (m_Tangents.size() == VertexCount())
        return m_Tangents;

    std::vector<Vec3> alongU(VertexCount(), Vec3(0));
    std::vector<Vec3> alongV(VertexCount(), Vec3(0));
    if (!m_Uvs.empty()) {
        ForEachTriangle(m_SubMeshes, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            const Vec3 firstEdge = m_Positions[b] - m_Positions[a];
            const Vec3 secondEdge = m_Positions[c] - m_Positions[a];
            const Vec2 firstStep = m_Uvs[b] - m_Uvs[a];
            const Vec2 secondStep = m_Uvs[c] - m_Uvs[a];
            // The sign turns the sums the right way for mirrored coordinates. A triangle without
            // area in texture space gives zero and so adds nothing.
            const float winding = glm::sign(firstStep.x * secondStep.y - secondStep.x * firstStep.y);
            for (const std::uint32_t corner : {a, b, c}) {
                alongU[corner] += (firstEdge * secondStep.y - secondEdge * firstStep.y) * winding;
                alongV[corner] += (secondEdge * firstStep.x - firstEdge * secondStep.x) * winding;
            }
        });
    }

    m_Tangents.reserve(VertexCount());
    for (std::size_t i = 0; i < VertexCount(); ++i) {
        const Vec3 normal = m_Normals.empty() ? Vec3(0, 1, 0) : m_Normals[i];
        // Removing the part along the normal makes the tangent perpendicular to it. With no usable
        // u direction, any perpendicular serves.
        const Vec3 tangent = DirectionOr(alongU[i] - normal * glm::dot(normal, alongU[i]), AnyPerpendicular(normal));
        // For normal (0, 1, 0) and tangent (1, 0, 0) the cross product is (0, 0, -1). If v grows
        // toward +z, the dot product is negative and w becomes -1.
        m_Tangents.emplace_back(tangent, glm::dot(glm::cross(normal, tangent), alongV[i]) < 0 ? -1.0f : 1.0f);
    }
    return m_Tangents;
}

} // namespace Quarn
