/*
 * Draws copies of a sub-mesh from one buffer of matrices, grouped by layer. Draw uploads again
 * when the revision from Chunk::Refresh differs from the uploaded one, so Refresh must run after a
 * change and before drawing.
 */
#include "engine/render/batching/InstancedChunk.h"

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlDevice.h"

namespace Quarn {

void InstancedChunk::Draw(const ChunkDraw& draw) {
    if (m_UploadedRevision != Revision())
        UploadMatrices();

    // The layer has to be among Slices(), since ranges are made from those.
    const Range& range = *std::ranges::find(m_Ranges, draw.layer, &Range::layer);
    GlMesh& buffers = draw.device.MeshBuffers(m_Mesh);
    buffers.Bind(*m_Mesh, draw.layout);
    BindPlacements(m_Matrices.Name(), range.first);
    draw.statistics.triangles += buffers.Draw(m_SubMesh, range.count);
    ++draw.statistics.drawCalls;
}

void InstancedChunk::UploadMatrices() {
    // The list is discarded because everything is rewritten; taking it resets the pieces' flags.
    TakeShownChanges();
    std::vector<glm::mat3x4> matrices;
    m_Ranges.clear();
    for (const Slice& slice : Slices()) {
        const std::size_t first = matrices.size();
        for (std::size_t slot = 0; slot < Slots().size(); ++slot) {
            if (ShowsOn(slot, slice.layer))
                matrices.push_back(Slots()[slot]->Rows());
        }
        // Three pieces on the first layer and two on the second give the ranges (0, 3) and (3, 2).
        m_Ranges.push_back({slice.layer, first, matrices.size() - first});
    }

    m_Bytes = std::span(matrices).size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, m_Matrices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Bytes), matrices.data(), GL_DYNAMIC_DRAW);
    m_UploadedRevision = Revision();
}

void InstancedChunk::DropBuffers() {
    m_Matrices = {};
    m_Bytes = 0;
}

} // namespace Quarn
