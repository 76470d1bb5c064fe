#pragma once

#include "engine/render/batching/Chunk.h"
#include "engine/render/batching/Facing.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/VertexLayout.h"

namespace Quarn {

/// Small meshes transformed into one vertex buffer. A new piece is appended to it; hiding a piece, changing its layer
/// or removing it only rewrites the index buffer.
class MergedChunk final : public Chunk {
public:
    /// The weight above which a chunk is split, and the most that one piece may have. Since gaps never outweigh the
    /// content, 16-bit indices always suffice.
    static constexpr std::size_t k_Capacity = 8192;

    void Draw(const ChunkDraw& draw) override;
    std::size_t GraphicsBytes() const override { return m_Merged.vertexCapacity + m_Merged.indexBytes; }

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
    /// The stretch of the index buffer that holds what shows of one group on one layer.
    struct Range {
        Layer layer;
        int facing;
        std::size_t first;
        std::size_t count;
    };
    struct Merged {
        GlBuffer vertices;
        GlBuffer indices;
        std::array<Group, k_FacingCount> groups;
        std::vector<Range> ranges;
        std::size_t slotCount = 0;
        std::size_t vertexCount = 0;
        std::size_t vertexCapacity = 0;
        std::size_t indexBytes = 0;
        std::uint64_t revision = 0;
    };

    void DropBuffers() override { m_Merged = {}; }
    void MergeNewPieces(FrameStatistics& statistics);
    void MergePiece(std::uint16_t slot, std::vector<std::byte>& packed);
    void AddTriangle(std::uint16_t slot, const Vec3& normal, const std::array<std::uint16_t, 3>& corners);
    /// Renumbers the new vertices in the order in which the groups use them, given how many indices each group had
    /// before. Left piece by piece, nearly every face drawn would miss the cache.
    std::vector<std::byte> InDrawingOrder(std::span<const std::byte> packed, std::span<const std::size_t> oldIndices);
    void AppendVertices(std::span<const std::byte> packed);
    void UploadIndices();

    VertexLayout m_Layout = VertexLayout::Plain;
    Merged m_Merged;
};

} // namespace Quarn
