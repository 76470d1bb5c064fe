#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/batching/Piece.h"

#include <deque>

namespace Quarn {

/// Draws very many copies of one simple mesh without a scene object for each. They lie in the coordinates of the set's
/// object, share its layer and cast no shadows. Every operation takes constant time.
class InstanceSet final : public Drawable {
public:
    /// Valid until removed; it may then be handed out again.
    using Id = std::uint32_t;

    /// Keeps a copy of the mesh, and draws its first sub-mesh.
    explicit InstanceSet(const Mesh& mesh) : m_Mesh(std::make_shared<Mesh>(mesh)) {}

    Id Add(const Vec3& position, const Vec3& scale, MaterialPtr material, bool visible = true);
    void Remove(Id id);
    void Clear();
    std::size_t Count() const { return m_Instances.size() - m_Free.size(); }

    const Vec3& Position(Id id) const { return m_Instances.at(id).position; }
    const Vec3& Scale(Id id) const { return m_Instances.at(id).scale; }
    void Place(Id id, const Vec3& position, const Vec3& scale);

    const MaterialPtr& GetMaterial(Id id) const { return m_Instances.at(id).material; }
    void SetMaterial(Id id, MaterialPtr material);

    bool IsVisible(Id id) const { return m_Instances.at(id).isVisible; }
    void SetVisible(Id id, bool visible);

private:
    static constexpr std::uint32_t k_NoPiece = ~std::uint32_t{0};
    static constexpr std::size_t k_PiecesInBlock = 1024;

    struct Instance {
        Vec3 position{0};
        Vec3 scale{1};
        MaterialPtr material;
        /// Made when it first shows, and kept while it is hidden, so that showing it again only flips its state.
        std::uint32_t piece = k_NoPiece;
        bool isVisible = false;
        bool isChanged = false;
        /// Its piece is where its place and material say.
        bool isPlaced = false;
    };

    void Sync(Batcher& batcher) override;
    /// The set's object is the space of its instances, so nothing changes for them when it moves.
    void OnMoved() override {}

    Instance& Change(Id id);
    Piece& PieceAt(std::uint32_t piece) { return m_PieceBlocks[piece / k_PiecesInBlock][piece % k_PiecesInBlock]; }
    std::uint32_t NewPiece();

    MeshPtr m_Mesh;
    std::deque<Instance> m_Instances;
    std::vector<Id> m_Free;
    std::vector<Id> m_Changed;
    /// Pieces lie in blocks, which never move, and a released one is handed out again.
    std::vector<std::unique_ptr<Piece[]>> m_PieceBlocks;
    std::uint32_t m_PieceCount = 0;
    std::vector<std::uint32_t> m_FreePieces;
    /// The state that the pieces of unchanged instances have.
    bool m_PiecesShow = false;
    Layer m_PiecesLayer = k_DefaultLayer;
};

} // namespace Quarn
