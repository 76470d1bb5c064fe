#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/batching/Piece.h"

namespace Quarn {

/// Draws a mesh at its object, with one material per sub-mesh. Hiding it or changing its layer is cheap enough to do
/// to thousands in a frame; moving it costs in proportion to its vertices, unless what moves is its space.
class MeshVisual final : public Drawable {
public:
    explicit MeshVisual(MeshPtr mesh = nullptr, MaterialPtr material = nullptr);
    ~MeshVisual() override;

    const MeshPtr& GetMesh() const { return m_Mesh; }
    void SetMesh(MeshPtr mesh);

    /// The last material also serves any further sub-meshes; a null one leaves its sub-mesh out.
    const std::vector<MaterialPtr>& Materials() const { return m_Materials; }
    void SetMaterials(std::vector<MaterialPtr> materials);
    /// The first material, if any.
    MaterialPtr GetMaterial() const { return m_Materials.empty() ? nullptr : m_Materials.front(); }
    /// One material for the whole mesh.
    void SetMaterial(MaterialPtr material) { SetMaterials({std::move(material)}); }

    /// On by default; only opaque lit materials cast shadows in any case.
    bool CastsShadows() const { return m_CastsShadows; }
    void SetCastsShadows(bool casts);

    /// A hint to merge the mesh with its neighbours even where instancing it would take less memory.
    bool UsesStaticBatching() const { return m_UsesStaticBatching; }
    void SetStaticBatching(bool batch);

    /// The box around the mesh in world space; without a mesh, the object's position.
    Bounds WorldBounds() const;

private:
    void Sync(Batcher& batcher) override;
    void OnMeshesEdited() override;
    void OnMoved() override;
    void CopyTo(SceneObject& clone) const override;

    void DropPieces();
    void MakePieces(Batcher& batcher);
    bool PrefersMerging() const;

    MeshPtr m_Mesh;
    std::vector<MaterialPtr> m_Materials;
    /// One per sub-mesh, from its first picture on, shown or not.
    std::vector<Piece> m_Pieces;
    const SceneObject* m_PiecesSpace = nullptr;
    std::uint64_t m_PiecesRevision = 0;
    /// Told of a move since the last `Sync`.
    bool m_IsMoved = false;
    bool m_CastsShadows = true;
    bool m_UsesStaticBatching = false;
};

} // namespace Quarn
