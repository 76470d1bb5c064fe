#pragma once

#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

namespace Quarn {

class GlProgram;

/// What a vertex buffer holds; each layout adds to the one before. Buffers start plain, at 16 bytes a vertex, and are
/// rebuilt only once a program reads more.
enum class VertexLayout {
    Plain,    ///< position and normal
    Textured, ///< and texture coordinates
    Bumped,   ///< and tangent
};

/// The locations of assets/shaders/include/vertex.glsl.
namespace VertexAttribute {
inline constexpr GLuint k_Position = 0;
inline constexpr GLuint k_Normal = 1;
inline constexpr GLuint k_Uv = 2;
inline constexpr GLuint k_Tangent = 3;
/// The first of the three rows of an instance's matrix.
inline constexpr GLuint k_Placement = 4;
inline constexpr GLuint k_PlacementRows = 3;
} // namespace VertexAttribute

VertexLayout LayoutReadBy(const GlProgram& program);
std::size_t StrideOf(VertexLayout layout);

/// Appends the listed vertices of a mesh, moved by `placement`, to the content of a vertex buffer.
void PackVertices(const Mesh& mesh, std::span<const std::uint32_t> vertices, const Mat4& placement, VertexLayout layout,
                  std::vector<std::byte>& packed);

/// Points the bound vertex array at a buffer, and switches the attributes of instances off.
void BindVertices(GLuint buffer, VertexLayout layout);
/// Points the bound vertex array at the matrices of instances, starting with instance `first`.
void BindPlacements(GLuint buffer, std::size_t first);
/// Switches all attributes of the bound vertex array off.
void UnbindVertices();

/// OpenGL takes offsets into buffers as pointers.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace Quarn
