/*
 * Sorts the pieces of one key into a tree of chunks. Add walks from the root to a leaf by the
 * piece's centre, and SplitIfFull halves a leaf that has grown too heavy. Nodes refer to each
 * other by index, because m_Nodes grows during a split, while chunks sit behind unique_ptr and
 * keep their addresses.
 */
#include "engine/render/batching/Batch.h"

#include "engine/render/batching/InstancedChunk.h"
#include "engine/render/batching/MergedChunk.h"

namespace Quarn {
namespace {

// Ties go to x first, then to z: a spread of (4, 4, 2) gives 0 and (2, 5, 5) gives 2.
int AxisOfWidestSpread(const std::vector<Piece*>& pieces) {
    const Vec3 first = pieces.front()->GetBounds().Center();
    Bounds centres{first, first};
    for (const Piece* piece : pieces)
        centres.Include(piece->GetBounds().Center());
    const Vec3 size = centres.Size();
    return size.x >= std::max(size.y, size.z) ? 0 : size.y > size.z ? 1 : 2;
}

} // namespace

Batch::Batch(BatchKey key) : m_Key(std::move(key)) {
    m_Nodes.push_back({.chunk = &MakeChunk()});
}

Chunk& Batch::MakeChunk() {
    if (m_Key.mesh)
        return *m_Chunks.emplace_back(std::make_unique<InstancedChunk>(m_Key.mesh, m_Key.subMesh));
    return *m_Chunks.emplace_back(std::make_unique<MergedChunk>(m_MergedLayout));
}

void Batch::Add(Piece& piece) {
    const Vec3 centre = piece.GetBounds().Center();
    std::size_t at = 0;
    while (!m_Nodes[at].chunk) {
        const Node& node = m_Nodes[at];
        at = node.firstChild + (centre[node.axis] < node.divide ? 0 : 1);
    }
    m_Nodes[at].chunk->Add(piece);
    SplitIfFull(at);
}

void Batch::SplitIfFull(std::size_t leaf) {
    Chunk& lower = *m_Nodes[leaf].chunk;
    // A lone piece stays where it is even above the capacity, as there is nothing to divide.
    if (lower.Count() < 2 || lower.Weight() <= (m_Key.mesh ? InstancedChunk::k_Capacity : MergedChunk::k_Capacity))
        return;

    std::vector<Piece*> pieces = lower.TakeAll();
    const int axis = AxisOfWidestSpread(pieces);
    const auto place = [axis](const Piece* piece) { return piece->GetBounds().Center()[axis]; };
    const auto median = pieces.begin() + std::ssize(pieces) / 2;
    // Splitting by count rather than by position ends the recursion even if all centres coincide:
    // of three pieces, one goes to the lower chunk and two to the upper.
    std::ranges::nth_element(pieces, median, {}, place);

    Chunk& upper = MakeChunk();
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece)
        (piece < median ? lower : upper).Add(**piece);

    const std::size_t firstChild = m_Nodes.size();
    // Leaving `chunk` null turns the leaf into an inner node. Both children are pushed before
    // either is split further, so that they stay neighbours.
    m_Nodes[leaf] = {.axis = axis, .divide = place(*median), .firstChild = firstChild};
    m_Nodes.push_back({.chunk = &lower});
    m_Nodes.push_back({.chunk = &upper});
    SplitIfFull(firstChild);
    SplitIfFull(firstChild + 1);
}

bool Batch::Refresh() {
    std::size_t count = 0;
    for (const auto& chunk : m_Chunks) {
        chunk->Refresh();
        count += chunk->Count();
    }
    return count > 0;
}

} // namespace Quarn
