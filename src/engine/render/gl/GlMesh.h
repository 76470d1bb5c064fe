#pragma once

#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/VertexLayout.h"

#include <optional>

namespace Quarn {

/// The graphics processor's copy of a mesh, in the mesh's own coordinates.
class GlMesh {
public:
    /// Brings the copy up to date, with at least the given layout, and points the bound vertex array at it.
    void Bind(const Mesh& mesh, VertexLayout layout);
    /// Draws instances of a sub-mesh after `Bind`, and returns the number of triangles.
    std::size_t Draw(std::size_t subMesh, std::size_t instances) const;

    std::size_t Bytes() const { return m_Bytes; }

private:
    void Upload(const Mesh& mesh);

    GlBuffer m_Vertices;
    GlBuffer m_Indices;
    VertexLayout m_Layout = VertexLayout::Plain;
    bool m_HasWideIndices = false;
    /// Where each sub-mesh starts, and where the last one ends.
    std::vector<std::size_t> m_Starts;
    std::optional<std::uint64_t> m_Revision;
    std::size_t m_Bytes = 0;
};

} // namespace Quarn
