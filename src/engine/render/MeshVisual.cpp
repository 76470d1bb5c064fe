/*
 * Keeps one batcher piece per sub-mesh and remakes them all when something built into them
 * changes. Setters and mesh edits drop the pieces and note a change; the next `Sync` makes new
 * ones and then sets their visibility and layer. The visual also counts itself among the mesh's
 * uses, on which the choice between merging and instancing depends.
 */
#include "engine/render/MeshVisual.h"

#include "engine/render/batching/Batcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

// Merged geometry draws faster, but each copy takes memory. So small meshes are always merged, and larger ones until
// all their copies together pass a limit.
constexpr std::size_t k_AlwaysMergedTriangles = 128;
constexpr std::size_t k_MaxTrianglesInCopies = 4096;

} // namespace

// Without a material the list stays empty, and `Sync` makes no pieces until one is set.
MeshVisual::MeshVisual(MeshPtr mesh, MaterialPtr material) {
    SetMesh(std::move(mesh));
    if (material)
        SetMaterial(std::move(material));
}

// Balances the increment in `SetMesh`; a missed one would make the mesh seem in use for good.
MeshVisual::~MeshVisual() {
    if (m_Mesh)
        --m_Mesh->m_Uses;
}

void MeshVisual::SetMesh(MeshPtr mesh) {
    if (mesh == m_Mesh)
        return;
    DropPieces();
    if (m_Mesh)
        --m_Mesh->m_Uses;
    m_Mesh = std::move(mesh);
    if (m_Mesh)
        ++m_Mesh->m_Uses;
}

void MeshVisual::SetMaterials(std::vector<MaterialPtr> materials) {
    if (materials != m_Materials)
        DropPieces();
    m_Materials = std::move(materials);
}

void MeshVisual::SetCastsShadows(bool casts) {
    if (std::exchange(m_CastsShadows, casts) != casts)
        DropPieces();
}

void MeshVisual::SetStaticBatching(bool batch) {
    // The hint changes nothing for a mesh that is merged anyway, such as one of 100 triangles, so
    // its pieces survive.
    const bool preferredMerging = m_Mesh && PrefersMerging();
    m_UsesStaticBatching = batch;
    if (m_Mesh && PrefersMerging() != preferredMerging)
        DropPieces();
}

Bounds MeshVisual::WorldBounds() const {
    return (m_Mesh ? m_Mesh->GetBounds() : Bounds{}).Transformed(Owner().LocalToWorld());
}

void MeshVisual::CopyTo(SceneObject& clone) const {
    // The constructor takes the mesh through `SetMesh`, so the clone is counted as a use of it.
    auto& copy = clone.Add<MeshVisual>(m_Mesh);
    copy.m_Materials = m_Materials;
    copy.m_CastsShadows = m_CastsShadows;
    copy.m_UsesStaticBatching = m_UsesStaticBatching;
    copy.SetEnabled(IsEnabled());
}

void MeshVisual::DropPieces() {
    m_Pieces.clear();
    NoteChange();
}

// Compares against the revision from which the pieces were made, so edits to other meshes cost
// only this check.
void MeshVisual::OnMeshesEdited() {
    if (m_Mesh && m_Mesh->Revision() != m_PiecesRevision)
        DropPieces();
}

// The move flag is cleared even when there are no pieces yet. Checking the front piece is enough,
// as `MakePieces` gives all of them the same matrix and space. A move of the space itself leaves
// both unchanged and keeps the pieces.
void MeshVisual::Sync(Batcher& batcher) {
    // Most changes only show or hide; only a move can leave the pieces in the wrong place.
    if (std::exchange(m_IsMoved, false) && !m_Pieces.empty() &&
        !(m_Pieces.front().IsAt(Owner().SpaceMatrix()) && m_PiecesSpace == Owner().Space()))
        m_Pieces.clear();
    // Pieces are made while still hidden, so that they can be merged before they first show.
    if (m_Pieces.empty() && m_Mesh && !m_Materials.empty())
        MakePieces(batcher);
    for (Piece& piece : m_Pieces)
        piece.Show(IsLive(), Owner().GetLayer());
}

void MeshVisual::OnMoved() {
    m_IsMoved = true;
    NoteChange();
}

void MeshVisual::MakePieces(Batcher& batcher) {
    m_Pieces = std::vector<Piece>(m_Mesh->SubMeshCount());
    m_PiecesSpace = Owner().Space();
    // Recorded with the pieces, so that `OnMeshesEdited` notices any later edit.
    m_PiecesRevision = m_Mesh->Revision();
    for (std::uint32_t subMesh = 0; subMesh < m_Pieces.size(); ++subMesh) {
        batcher.Place(m_Pieces[subMesh],
                      {.mesh = m_Mesh,
                       .subMesh = subMesh,
                       .material = m_Materials[std::min<std::size_t>(subMesh, m_Materials.size() - 1)],
                       .space = m_PiecesSpace,
                       .matrix = Owner().SpaceMatrix(),
                       .castsShadows = m_CastsShadows,
                       .prefersMerging = PrefersMerging()});
    }
}

bool MeshVisual::PrefersMerging() const {
    const std::size_t triangles = m_Mesh->TriangleCount();
    // A mesh of 1000 triangles is merged for up to four uses, 4000 in all, but not for five. The
    // answer is taken when pieces are made; further uses do not remake existing ones.
    return m_UsesStaticBatching || triangles <= k_AlwaysMergedTriangles ||
           triangles * m_Mesh->m_Uses <= k_MaxTrianglesInCopies;
}

} // namespace Quarn
