/*
 * Changes how a piece shows and tells its chunk, if it has one; the new state is stored first, so
 * NoteShown finds it in place.
 */
#include "engine/render/batching/Piece.h"

#include "engine/render/batching/Chunk.h"

namespace Quarn {

void Piece::Show(bool visible, Layer layer) {
    if (visible == m_IsVisible && layer == m_Layer)
        return;
    m_IsVisible = visible;
    m_Layer = static_cast<std::uint8_t>(layer);
    if (m_Chunk)
        m_Chunk->NoteShown(*this);
}

void Piece::Remove() {
    if (m_Chunk)
        m_Chunk->Remove(*this);
}

} // namespace Quarn
