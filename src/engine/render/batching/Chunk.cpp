#include "engine/render/batching/Chunk.h"

#include <atomic>
#include <utility>

namespace Quarn {
namespace {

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
    ++m_Count;
    m_Weight += piece.m_Weight;
    NoteChange();
}

void Chunk::Remove(Piece& piece) {
    piece.m_Chunk = nullptr;
    m_Slots[piece.m_Slot] = nullptr;
    --m_Count;
    m_Weight -= piece.m_Weight;
    m_VacatedWeight += piece.m_Weight;
    NoteChange();
}

std::vector<Piece*> Chunk::TakeAll() {
    std::vector<Piece*> pieces = std::exchange(m_Slots, {});
    std::erase(pieces, nullptr);
    for (Piece* piece : pieces)
        piece->m_Chunk = nullptr;
    m_Count = m_Weight = m_VacatedWeight = 0;
    DropBuffers();
    NoteChange();
    return pieces;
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
    for (const Piece* piece : m_Slots) {
        if (!piece || !piece->m_IsVisible)
            continue;
        auto slice = std::ranges::find(m_Slices, piece->m_Layer, &Slice::layer);
        if (slice == m_Slices.end())
            slice = m_Slices.insert(slice, {piece->m_Layer, piece->m_Bounds});
        slice->bounds.Include(piece->m_Bounds);
        slice->weight += piece->m_Weight;
    }
    m_Revision = ++s_LastRevision;
    m_IsChanged = false;
}

} // namespace Quarn
