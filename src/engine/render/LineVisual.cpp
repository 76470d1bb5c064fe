/*
 * Rebuilds a line's ribbon mesh whenever `Sync` runs and places it as a single piece. The setters
 * only store values and note the change. The mesh holds no real width: both vertices of a pair lie
 * on the line, and the shader gets what it needs to spread them from the normals and texture
 * coordinates.
 */
#include "engine/render/LineVisual.h"

#include "engine/render/batching/Batcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

// The shader tells the two edges of the ribbon apart by the sign of the half width, so that must not be zero.
constexpr float k_MinHalfWidth = 1e-9f;

} // namespace

void LineVisual::SetPoints(std::vector<Vec3> points) {
    if (points != m_Points)
        NoteChange();
    m_Points = std::move(points);
}

void LineVisual::SetWidth(float width) {
    m_Width = width;
    NoteChange();
}

void LineVisual::SetMaterial(MaterialPtr material) {
    m_Material = std::move(material);
    NoteChange();
}

void LineVisual::CopyTo(SceneObject& clone) const {
    auto& copy = clone.Add<LineVisual>(m_Material, m_Coordinates);
    copy.m_Points = m_Points;
    copy.m_Width = m_Width;
    copy.SetEnabled(IsEnabled());
}

void LineVisual::Sync(Batcher& batcher) {
    // The old piece goes first, so a line that is no longer live or has fewer than two points
    // leaves nothing behind.
    m_Piece.Remove();
    if (!IsLive() || m_Points.size() < 2)
        return;

    // World points need no space and an identity matrix; local ones follow the object through its
    // space.
    const bool isLocal = m_Coordinates == Coordinates::Local;
    batcher.Place(m_Piece, {.mesh = BuildRibbon(),
                            .material = m_Material,
                            .space = isLocal ? Owner().Space() : nullptr,
                            .matrix = isLocal ? Owner().SpaceMatrix() : k_IdentityMatrix});
    m_Piece.Show(true, Owner().GetLayer());
}

MeshPtr LineVisual::BuildRibbon() const {
    const float halfWidth = std::max(m_Width / 2, k_MinHalfWidth);
    std::vector<Vec3> positions;
    std::vector<Vec3> directions;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    float distance = 0;
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        // The clamped neighbours make `arriving` zero at the first point and `leaving` zero at the
        // last. Points at x = 0, 3 and 5 thus get distances 0, 3 and 5.
        const Vec3 arriving = m_Points[i] - m_Points[i == 0 ? 0 : i - 1];
        const Vec3 leaving = m_Points[std::min(i + 1, m_Points.size() - 1)] - m_Points[i];
        distance += glm::length(arriving);
        // Point i yields vertices 2i, with the negative side, and 2i + 1. For i = 1 the triangles
        // below are 0, 1, 2 and 1, 3, 2.
        for (const float side : {-halfWidth, halfWidth}) {
            positions.push_back(m_Points[i]);
            directions.push_back(Normalized(arriving) + Normalized(leaving));
            uvs.emplace_back(distance, side);
        }
        // Both triangles end on this point, from which they take the spacing of their dots.
        if (const auto here = static_cast<std::uint32_t>(2 * i); i > 0)
            indices.insert(indices.end(), {here - 2, here - 1, here, here - 1, here + 1, here});
    }

    auto mesh = std::make_shared<Mesh>();
    // Positions come first, because the other setters check their input against the vertex count.
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(directions));
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(0, std::move(indices));
    return mesh;
}

} // namespace Quarn
