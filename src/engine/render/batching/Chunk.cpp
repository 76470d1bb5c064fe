/*
 * Tracks the pieces of a chunk in numbered slots and sums up what shows per layer. Add, Remove and
 * NoteShown just update the slot arrays and mark the chunk as changed; Refresh then rebuilds the
 * slices and issues a new revision. The slot arrays run in parallel, so they must grow and be
 * cleared together.
 */
#include "engine/render/batching/Chunk.h"

#include <atomic>
#include <utility>

namespace Quarn {
namespace {

// Shared by all chunks, which makes revisions unique among them. The first one issued is 1, so 0
// means never refreshed.
std::atomic<std::uint64_t> s_LastRevision;

} // namespace

Chunk::~Chunk() {
    for (Piece* piece : m_Slots) {
        if (piece)
            piece->m_Chunk = nullptr;
    }
}

void Chunk::Add(Piece& piece) {
    piece.m_Chunk = this;
    piece.m_Slot = static_cast<std::uint32_t>(m_Slots.size());
    m_Slots.push_back(&piece);
    m_Shown.push_back(ShownAs(piece.m_IsVisible, piece.m_Layer));
    m_Bounds.push_back(piece.m_Bounds);
    m_Weights.push_back(piece.m_Weight);
    ++m_Count;
    m_Weight += piece.m_Weight;
    NoteChange();
}

void Chunk::Remove(Piece& piece) {
    piece.m_Chunk = nullptr;
    // A piece already noted has its slot in the list. The flag is cleared either way, or the
    // piece's first change in its next chunk would go unlisted.
    if (!std::exchange(piece.m_IsNoted, false))
        m_ShownChanges.push_back(piece.m_Slot);
    // The slot stays as a gap, so other pieces keep their numbers; a zero in m_Shown makes Refresh
    // pass over its old bounds and weight.
    m_Slots[piece.m_Slot] = nullptr;
    m_Shown[piece.m_Slot] = 0;
    --m_Count;
    m_Weight -= piece.m_Weight;
    m_VacatedWeight += piece.m_Weight;
    NoteChange();
}

void Chunk::NoteShown(Piece& piece) {
    m_Shown[piece.m_Slot] = ShownAs(piece.m_IsVisible, piece.m_Layer);
    if (!std::exchange(piece.m_IsNoted, true))
        m_ShownChanges.push_back(piece.m_Slot);
    NoteChange();
}

std::vector<std::uint32_t> Chunk::TakeShownChanges() {
    for (const std::uint32_t slot : m_ShownChanges) {
        if (Piece* piece = m_Slots[slot])
            piece->m_IsNoted = false;
    }
    return std::exchange(m_ShownChanges, {});
}

std::vector<Piece*> Chunk::TakeAll() {
    std::vector<Piece*> pieces = std::exchange(m_Slots, {});
    m_Shown.clear();
    m_Bounds.clear();
    m_Weights.clear();
    std::erase(pieces, nullptr);
    for (Piece* piece : pieces) {
        piece->m_Chunk = nullptr;
        piece->m_IsNoted = false;
    }
    // These numbers refer to the old slots and mean nothing once pieces are added again.
    m_ShownChanges.clear();
    m_Count = m_Weight = m_VacatedWeight = 0;
    DropBuffers();
    NoteChange();
    return pieces;
}

void Chunk::ForgetGraphics() {
    DropBuffers();
    NoteChange();
}

void Chunk::Refresh() {
    if (!m_IsChanged)
        return;
    // Closing the gaps only once they outweigh the content keeps the cost of a removal constant on average.
    if (m_VacatedWeight > m_Weight) {
        for (Piece* piece : TakeAll())
            Add(*piece);
    }

    m_Slices.clear();
    Slice* slice = nullptr;
    for (std::size_t slot = 0; slot < m_Shown.size(); ++slot) {
        if (m_Shown[slot] == 0)
            continue;
        const Layer layer = m_Shown[slot] - 1;
        // Runs of slots on one layer reuse the last slice without a search.
        if (!slice || slice->layer != layer) {
            auto found = std::ranges::find(m_Slices, layer, &Slice::layer);
            if (found == m_Slices.end())
                found = m_Slices.insert(found, {layer, m_Bounds[slot]});
            slice = &*found;
        }
        slice->bounds.Include(m_Bounds[slot]);
        slice->weight += m_Weights[slot];
    }
    m_Revision = ++s_LastRevision;
    m_IsChanged = false;
}

} // namespace Quarn
