#pragma once

#include "engine/render/batching/Chunk.h"
#include "engine/render/batching/Facing.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/VertexLayout.h"

namespace Quarn {

/// Small meshes transformed into one vertex buffer. A new piece is appended to it, ahead of its first showing where
/// there is time; hiding a piece, changing its layer or removing it only patches its own stretch of the index buffer.
class MergedChunk final : public Chunk {
public:
    /// The weight above which a chunk is split, and the most that one piece may have. Since gaps never outweigh the
    /// content, 16-bit indices always suffice.
    static constexpr std::size_t k_Capacity = 16384;

    /// `layout` is shared by the chunks of a batch: the widest that any of them was drawn with, so that pieces merged
    /// ahead of drawing need no second merge.
    explicit MergedChunk(VertexLayout& layout) : m_BatchLayout(layout) {}

    void Draw(const ChunkDraw& draw) override;
    bool Prepare(std::chrono::steady_clock::time_point deadline) override;
    std::size_t GraphicsBytes() const override {
        return m_Merged.vertexCapacity + m_Merged.indexBytes + m_Merged.staged.capacity();
    }

private:
    /// The next `count` indices of a group belong to the piece in `slot`.
    struct Run {
        std::uint16_t slot;
        std::uint32_t count;
    };
    /// The triangles of one facing, shown or not.
    struct Group {
        std::vector<std::uint16_t> indices;
        std::vector<Run> runs;
        Bounds normals;
    };
    /// Where one piece's triangles of one facing lie in its group.
    struct PieceRun {
        std::uint8_t facing;
        std::uint32_t first;
        std::uint32_t count;
    };
    /// A stretch of an index buffer drawn in one call: one facing of one layer.
    struct Range {
        Layer layer;
        int facing;
        std::size_t first;
        std::size_t count;
    };
    /// The index buffer of one layer: all groups one after the other, with what does not show on the layer turned
    /// into empty triangles.
    struct LayerIndices {
        Layer layer;
        GlBuffer buffer;
    };
    struct Merged {
        GlBuffer vertices;
        std::vector<LayerIndices> layers;
        std::array<Group, k_FacingCount> groups;
        /// Where each group starts in the index buffers.
        std::array<std::size_t, k_FacingCount> groupStarts{};
        std::size_t indexCount = 0;
        /// The runs of merged slot `s` are `pieceRuns[runStarts[s]]` up to `pieceRuns[runStarts[s + 1]]`.
        std::vector<PieceRun> pieceRuns;
        std::vector<std::uint32_t> runStarts{0};
        std::vector<Range> ranges;
        /// Merged vertices not yet in the vertex buffer, in drawing order.
        std::vector<std::byte> staged;
        std::size_t slotCount = 0;
        std::size_t vertexCount = 0;
        std::size_t vertexCapacity = 0;
        std::size_t uploadedVertexCount = 0;
        std::size_t indexBytes = 0;
        std::uint64_t revision = 0;
        /// Groups have grown since the index buffers were written.
        bool isGrown = false;
    };

    void DropBuffers() override { m_Merged = {}; }
    void AdoptBatchLayout();
    /// Merges pieces in slot order until all are merged or the deadline passes, and tells how many vertices it added.
    std::size_t MergeNewPieces(std::optional<std::chrono::steady_clock::time_point> deadline);
    void MergePiece(std::uint16_t slot, std::vector<std::byte>& packed);
    void AddTriangle(std::uint16_t slot, const Vec3& normal, const std::array<std::uint16_t, 3>& corners);
    /// Renumbers the new vertices in the order in which the groups use them, given how many indices each group had
    /// before. Left piece by piece, nearly every face drawn would miss the cache.
    std::vector<std::byte> InDrawingOrder(std::span<const std::byte> packed, std::span<const std::size_t> oldIndices);
    void UploadVertices();
    void UpdateIndices();
    void WriteIndices(LayerIndices& layer);
    void PatchIndices(LayerIndices& layer, std::span<const std::uint32_t> slots);
    void FindRanges();

    VertexLayout& m_BatchLayout;
    VertexLayout m_Layout = VertexLayout::Plain;
    Merged m_Merged;
};

} // namespace Quarn
