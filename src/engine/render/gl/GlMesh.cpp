/*
 * Packs a mesh into one vertex and one index buffer and draws its sub-meshes as ranges of the
 * latter. Bind uploads only if the mesh's revision changed or a richer layout is asked for, and
 * Draw relies on the starts and index width that the upload recorded.
 */
#include "engine/render/gl/GlMesh.h"

#include <numeric>

namespace Quarn {
namespace {

/// Returns the size in bytes.
template <typename Index>
std::size_t UploadIndices(const Mesh& mesh) {
    std::vector<Index> indices;
    for (std::size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh)
        indices.insert(indices.end(), mesh.Indices(subMesh).begin(), mesh.Indices(subMesh).end());
    const std::size_t bytes = indices.size() * sizeof(Index);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indices.data(), GL_STATIC_DRAW);
    return bytes;
}

} // namespace

void GlMesh::Bind(const Mesh& mesh, VertexLayout layout) {
    // Must be bound before Upload, whose index data goes to whatever element buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Name());
    if (m_Revision != mesh.Revision() || layout > m_Layout) {
        // The layout only ever grows, so passes that alternate between a small and a large one do
        // not upload each time.
        m_Layout = std::max(layout, m_Layout);
        Upload(mesh);
    }
    BindVertices(m_Vertices.Name(), m_Layout);
}

void GlMesh::Upload(const Mesh& mesh) {
    std::vector<std::uint32_t> everyVertex(mesh.VertexCount());
    std::iota(everyVertex.begin(), everyVertex.end(), 0);
    std::vector<std::byte> packed;
    PackVertices(mesh, everyVertex, Mat4(1), m_Layout, packed);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, std::ssize(packed), packed.data(), GL_STATIC_DRAW);

    m_HasWideIndices = mesh.GetIndexFormat() == IndexFormat::UInt32;
    m_Bytes = packed.size() + (m_HasWideIndices ? UploadIndices<GLuint>(mesh) : UploadIndices<GLushort>(mesh));
    // Sub-meshes of 6 and 12 indices give {0, 6, 18}; Draw(1, 1) then takes 12 indices from byte
    // 12 with 16-bit indices and returns 4.
    m_Starts = {0};
    for (std::size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh)
        m_Starts.push_back(m_Starts.back() + mesh.Indices(subMesh).size());
    m_Revision = mesh.Revision();
}

std::size_t GlMesh::Draw(std::size_t subMesh, std::size_t instances) const {
    const std::size_t count = m_Starts[subMesh + 1] - m_Starts[subMesh];
    const std::size_t offset = m_Starts[subMesh] * (m_HasWideIndices ? sizeof(GLuint) : sizeof(GLushort));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count),
                            m_HasWideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, BufferOffset(offset),
                            static_cast<GLsizei>(instances));
    return count / 3 * instances;
}

} // namespace Quarn
