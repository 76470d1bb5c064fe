#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/batching/Chunk.h"
#include "engine/render/gl/GlObject.h"

namespace Quarn {

/// Copies of one sub-mesh, drawn from the mesh's own buffers with a matrix each.
class InstancedChunk final : public Chunk {
public:
    /// The weight above which a chunk is split.
    static constexpr std::size_t k_Capacity = 32768;

    InstancedChunk(MeshPtr mesh, std::uint32_t subMesh) : m_Mesh(std::move(mesh)), m_SubMesh(subMesh) {}

    void Draw(const ChunkDraw& draw) override;
    std::size_t GraphicsBytes() const override { return m_Bytes; }

private:
    struct Range {
        Layer layer;
        std::size_t first;
        std::size_t count;
    };

    void DropBuffers() override;
    void UploadMatrices();

    MeshPtr m_Mesh;
    std::uint32_t m_SubMesh;
    GlBuffer m_Matrices;
    std::vector<Range> m_Ranges;
    std::uint64_t m_UploadedRevision = 0;
    std::size_t m_Bytes = 0;
};

} // namespace Quarn
