#pragma once

#include "engine/render/batching/Batch.h"

#include <map>

namespace Quarn {

struct PieceDescription {
    const MeshPtr& mesh;
    std::uint32_t subMesh = 0;
    const MaterialPtr& material;
    const SceneObject* space = nullptr;
    /// From the mesh into the space.
    const Mat4& matrix;
    bool castsShadows = false;
    /// Otherwise, or where the shader or the size of the mesh forbids it, the piece is instanced.
    bool prefersMerging = false;
};

/// Sorts the pieces of a scene into batches.
class Batcher {
public:
    /// Puts a piece, hidden at first, where it belongs. One without triangles, material or a finite place stays out.
    void Place(Piece& piece, const PieceDescription& description);
    /// Makes the changes to pieces known to their chunks, and drops the batches that have none left.
    void Refresh();
    /// Merges pieces that have not shown yet until `deadline`, a chunk after the other, so that showing them later
    /// costs little. Without a graphics context.
    void Prepare(std::chrono::steady_clock::time_point deadline);

    /// In the order of their making, so that equal scenes give equal pictures.
    const std::vector<std::unique_ptr<Batch>>& Batches() const { return m_Batches; }
    std::size_t GraphicsBytes() const;

private:
    std::vector<std::unique_ptr<Batch>> m_Batches;
    std::map<BatchKey, Batch*> m_ByKey;
    Batch* m_LastPlaced = nullptr;
    /// Where `Prepare` goes on, and whether it may have work.
    std::size_t m_PreparedBatch = 0;
    bool m_IsPrepared = true;
};

} // namespace Quarn
