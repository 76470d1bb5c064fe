#pragma once

#include "core/Geometry.h"
#include "engine/scene/Layers.h"

#include <glm/mat3x4.hpp>

namespace Quarn {

class Chunk;
class Mesh;

/// One sub-mesh at one place: the unit of batching. A drawable owns its pieces and has the batcher place them; a
/// piece leaves its chunk when it dies, and must do so before its mesh dies or is next drawn after an edit.
class Piece {
public:
    Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    ~Piece() { Remove(); }

    void Show(bool visible, Layer layer);
    void Remove();

    bool IsAt(const Mat4& matrix) const { return m_Rows == RowsOf(matrix); }
    bool ShowsOn(Layer layer) const { return m_IsVisible && m_Layer == layer; }

    const Mesh& GetMesh() const { return *m_Mesh; }
    std::uint32_t SubMesh() const { return m_SubMesh; }
    /// The matrix into the piece's space, and its three rows as the shader takes them.
    Mat4 Matrix() const { return glm::transpose(Mat4(m_Rows)); }
    const glm::mat3x4& Rows() const { return m_Rows; }
    const Bounds& GetBounds() const { return m_Bounds; }

    static glm::mat3x4 RowsOf(const Mat4& matrix) { return glm::transpose(matrix); }

private:
    friend class Batcher;
    friend class Chunk;

    const Mesh* m_Mesh = nullptr;
    Chunk* m_Chunk = nullptr;
    glm::mat3x4 m_Rows{1};
    Bounds m_Bounds;
    std::uint32_t m_SubMesh = 0;
    std::uint32_t m_Slot = 0;
    /// At least the number of vertices that the sub-mesh uses.
    std::uint32_t m_Weight = 0;
    std::uint8_t m_Layer = 0;
    bool m_IsVisible = false;
    /// Its chunk has it among the pieces whose showing changed.
    bool m_IsNoted = false;
};

} // namespace Quarn
