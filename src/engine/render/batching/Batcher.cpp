/*
 * Assigns pieces to batches by key and looks after the batches' lifetime. Place finds or makes the
 * batch, Refresh updates the chunks and drops empty batches, and Prepare spreads work ahead of
 * drawing over several calls. m_Batches owns the batches; m_ByKey and m_LastPlaced merely point
 * into it, so they must let go of a batch before it is destroyed.
 */
#include "engine/render/batching/Batcher.h"

#include "engine/render/batching/MergedChunk.h"

namespace Quarn {

void Batcher::Place(Piece& piece, const PieceDescription& description) {
    const Mesh& mesh = *description.mesh;
    const std::size_t indexCount =
        description.subMesh < mesh.SubMeshCount() ? mesh.Indices(description.subMesh).size() : 0;
    // The piece has to leave before its fields change: Chunk::Remove subtracts m_Weight, which
    // must still be the value that Chunk::Add counted.
    piece.Remove();
    piece.m_Mesh = &mesh;
    piece.m_SubMesh = description.subMesh;
    piece.m_Rows = Piece::RowsOf(description.matrix);
    piece.m_Bounds = mesh.GetBounds().Transformed(description.matrix);
    // An upper bound for the vertices used: a sub-mesh of 36 indices in a mesh of 10000 vertices
    // weighs 36.
    piece.m_Weight = static_cast<std::uint32_t>(std::min(indexCount, mesh.VertexCount()));
    piece.m_IsVisible = false;
    if (indexCount == 0 || !description.material || !IsFinite(piece.m_Bounds.Center()))
        return;

    const Shader* shader = description.material->GetShader();
    const bool isInstanced =
        !description.prefersMerging || !shader || !shader->mergeable || piece.m_Weight > MergedChunk::k_Capacity;
    // A negative determinant, as from a scale of (-1, 1, 1), means the matrix reverses the winding
    // of triangles. Merged pieces leave this false, so it doesn't divide their batches.
    const bool isMirrored = isInstanced && glm::determinant(Mat3(description.matrix)) < 0;
    // Pieces tend to come in runs of one key, as a set's instances or an object's copies do: the last batch is tried
    // first, without making a key.
    Batch* batch = m_LastPlaced;
    if (!batch ||
        !batch->Key().Matches(description.space, description.material, isInstanced ? description.mesh.get() : nullptr,
                              isInstanced ? description.subMesh : 0, isMirrored, description.castsShadows)) {
        BatchKey key;
        key.space = description.space;
        key.material = description.material;
        key.castsShadows = description.castsShadows;
        if (isInstanced) {
            key.mesh = description.mesh;
            key.subMesh = description.subMesh;
            key.isMirrored = isMirrored;
        }
        // The reference stays valid because map nodes don't move, so filling it below also fills
        // the map.
        Batch*& found = m_ByKey[key];
        if (!found)
            found = m_Batches.emplace_back(std::make_unique<Batch>(std::move(key))).get();
        batch = m_LastPlaced = found;
    }
    batch->Add(piece);
    m_IsPrepared = false;
}

void Batcher::Refresh() {
    for (auto& batch : m_Batches) {
        if (!batch->Refresh()) {
            if (m_LastPlaced == batch.get())
                m_LastPlaced = nullptr;
            // The key lives inside the batch, so the map entry goes first and the batch after it.
            m_ByKey.erase(batch->Key());
            batch.reset();
        }
    }
    std::erase(m_Batches, nullptr);
}

void Batcher::Prepare(std::chrono::steady_clock::time_point deadline) {
    if (m_IsPrepared)
        return;
    // One round over all batches from where the last call stopped; it is done when the round finds nothing to do.
    bool isWorkLeft = false;
    for (std::size_t visited = 0; visited < m_Batches.size(); ++visited) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        // The remainder also brings the index back into range after Refresh has shortened the
        // list. With three batches and a last index of 2, the round visits 0, 1 and 2.
        m_PreparedBatch = (m_PreparedBatch + 1) % m_Batches.size();
        // Prepare stands left of `||` so that it still runs once work is known to be left.
        for (const auto& chunk : m_Batches[m_PreparedBatch]->Chunks())
            isWorkLeft = chunk->Prepare(deadline) || isWorkLeft;
    }
    m_IsPrepared = !isWorkLeft;
}

std::size_t Batcher::GraphicsBytes() const {
    std::size_t bytes = 0;
    for (const auto& batch : m_Batches) {
        for (const auto& chunk : batch->Chunks())
            bytes += chunk->GraphicsBytes();
    }
    return bytes;
}

} // namespace Quarn
