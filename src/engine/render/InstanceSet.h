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
    struct Instance {
        Vec3 position{0};
        Vec3 scale{1};
        MaterialPtr material;
        /// Only while it shows.
        std::unique_ptr<Piece> piece;
        bool isVisible = false;
        bool isChanged = false;
    };

    void Sync(Batcher& batcher) override;
    /// The set's object is the space of its instances, so nothing changes for them when it moves.
    void OnMoved() override {}

    Instance& Change(Id id);

    MeshPtr m_Mesh;
    std::deque<Instance> m_Instances;
    std::vector<Id> m_Free;
    std::vector<Id> m_Changed;
    /// The state that the pieces of unchanged instances have.
    bool m_PiecesShow = false;
    Layer m_PiecesLayer = k_DefaultLayer;
};

} // namespace Quarn
