/*
 * Records edits to instances as they come and passes them to the batcher later, in `Sync`. Each
 * edit goes through `Change`, which queues the id once and reports the set as changed. Ids and
 * pieces are separate numbers with a free list each, because an instance takes a piece only once
 * it has to be drawn.
 */
#include "engine/render/InstanceSet.h"

#include "engine/render/batching/Batcher.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

InstanceSet::Id InstanceSet::Add(const Vec3& position, const Vec3& scale, MaterialPtr material, bool visible) {
    if (m_Free.empty()) {
        m_Free.push_back(static_cast<Id>(m_Instances.size()));
        m_Instances.emplace_back();
    }
    const Id id = m_Free.back();
    m_Free.pop_back();
    Place(id, position, scale);
    SetMaterial(id, std::move(material));
    SetVisible(id, visible);
    return id;
}

// The setters run before the id is freed, so the slot drops its share of the material and is
// hidden before `Add` can reuse it. The id may stay queued; `Sync` then finds a hidden instance
// without a piece and skips it.
void InstanceSet::Remove(Id id) {
    SetMaterial(id, nullptr);
    SetVisible(id, false);
    Instance& instance = m_Instances[id];
    if (instance.piece != k_NoPiece) {
        PieceAt(instance.piece).Remove();
        m_FreePieces.push_back(std::exchange(instance.piece, k_NoPiece));
    }
    m_Free.push_back(id);
}

void InstanceSet::Clear() {
    m_Instances.clear();
    m_Free.clear();
    // Ids left in this list would index instances that are gone at the next `Sync`.
    m_Changed.clear();
    m_PieceBlocks.clear();
    m_FreePieces.clear();
    // Has to return to zero along with the blocks, since `NewPiece` adds a block only when the
    // count is a multiple of 1024.
    m_PieceCount = 0;
}

void InstanceSet::Place(Id id, const Vec3& position, const Vec3& scale) {
    Instance& instance = Change(id);
    instance.position = position;
    instance.scale = scale;
    instance.isPlaced = false;
}

void InstanceSet::SetMaterial(Id id, MaterialPtr material) {
    if (material != GetMaterial(id)) {
        Instance& instance = Change(id);
        instance.material = std::move(material);
        instance.isPlaced = false;
    }
}

void InstanceSet::SetVisible(Id id, bool visible) {
    if (visible != IsVisible(id))
        Change(id).isVisible = visible;
}

InstanceSet::Instance& InstanceSet::Change(Id id) {
    Instance& instance = m_Instances.at(id);
    // The flag keeps an id from being queued twice, however many edits come before the next
    // `Sync`.
    if (!std::exchange(instance.isChanged, true))
        m_Changed.push_back(id);
    NoteChange();
    return instance;
}

std::uint32_t InstanceSet::NewPiece() {
    if (!m_FreePieces.empty()) {
        const std::uint32_t piece = m_FreePieces.back();
        m_FreePieces.pop_back();
        return piece;
    }
    // Piece 1024, for example, opens the second block and becomes its slot 0.
    if (m_PieceCount % k_PiecesInBlock == 0)
        m_PieceBlocks.push_back(std::make_unique<Piece[]>(k_PiecesInBlock));
    return m_PieceCount++;
}

void InstanceSet::Sync(Batcher& batcher) {
    // A change of the object's liveness or layer concerns all pieces, including those of instances
    // that are not queued.
    if (m_PiecesShow != IsLive() || m_PiecesLayer != Owner().GetLayer()) {
        m_PiecesShow = IsLive();
        m_PiecesLayer = Owner().GetLayer();
        for (const Instance& instance : m_Instances) {
            if (instance.piece != k_NoPiece)
                PieceAt(instance.piece).Show(instance.isVisible && m_PiecesShow, m_PiecesLayer);
        }
    }

    for (const Id id : std::exchange(m_Changed, {})) {
        Instance& instance = m_Instances[id];
        instance.isChanged = false;
        // A hidden instance keeps `isPlaced` as it is, so moves made while hidden cost one
        // placement when it shows again.
        if (!instance.isVisible) {
            if (instance.piece != k_NoPiece)
                PieceAt(instance.piece).Show(false, m_PiecesLayer);
            continue;
        }
        if (instance.piece == k_NoPiece)
            instance.piece = NewPiece();
        Piece& piece = PieceAt(instance.piece);
        if (!std::exchange(instance.isPlaced, true)) {
            const Mat4 matrix = Placement{.position = instance.position, .scale = instance.scale}.ToMatrix();
            batcher.Place(piece, {.mesh = m_Mesh, .material = instance.material, .space = &Owner(), .matrix = matrix});
        }
        piece.Show(m_PiecesShow, m_PiecesLayer);
    }
}

} // namespace Quarn
