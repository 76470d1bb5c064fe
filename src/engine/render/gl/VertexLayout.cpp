/*
 * Packs mesh vertices into interleaved bytes and points OpenGL's attributes at them. One struct
 * stands for the three layouts: StrideOf cuts it off before the first member that a layout lacks,
 * and packing and binding both take their strides and offsets from it, so what is written and what
 * is read agree. BindVertices switches the attributes of instances off, so BindPlacements has to
 * follow it when a draw is instanced.
 */
#include "engine/render/gl/VertexLayout.h"

#include "engine/render/gl/GlProgram.h"

#include <cstddef>
#include <cstring>

namespace Quarn {
namespace {

/// The fullest layout; the others are its beginning.
struct Vertex {
    // The order matters, since a smaller layout is cut from the end: the strides are 16, 24 and 28
    // bytes.
    Vec3 position;
    std::uint32_t normal;
    Vec2 uv;
    std::uint32_t tangent;
};

/// Ten signed bits for each component of the unit vector, and two for the sign.
std::uint32_t PackDirection(Vec3 vector, float sign = 1) {
    // The largest value of ten signed bits, so a component of 1 becomes 511 and one of -1 becomes
    // -511.
    constexpr float k_Unit = 511;
    const float length = glm::length(vector);
    // A vector without a usable length turns into straight up, which avoids a division by zero.
    const Vec3 scaled = length > 0 && std::isfinite(length) ? vector * (k_Unit / length) : Vec3(0, k_Unit, 0);
    // Adding 1024 keeps the low ten bits, and makes the truncation round the same way for both signs.
    const glm::uvec3 bits = glm::uvec3(scaled + 1024.5f) & 0x3FFU;
    // The order that GL_INT_2_10_10_10_REV expects, with x in the lowest bits. In two signed bits,
    // 1 is +1 and 3 is -1.
    return bits.x | bits.y << 10 | bits.z << 20 | (sign < 0 ? 3U : 1U) << 30;
}

void PointAt(GLuint attribute, bool isPresent, GLint size, GLenum type, VertexLayout layout, std::size_t offset) {
    if (!isPresent) {
        glDisableVertexAttribArray(attribute);
        return;
    }
    glEnableVertexAttribArray(attribute);
    // Packed integers are normalised to the range from -1 to 1, while floats pass unchanged.
    glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, static_cast<GLsizei>(StrideOf(layout)),
                          BufferOffset(offset));
}

} // namespace

VertexLayout LayoutReadBy(const GlProgram& program) {
    // Tangents are asked for first, because the bumped layout holds the texture coordinates as
    // well.
    if (program.ReadsAttribute(VertexAttribute::k_Tangent))
        return VertexLayout::Bumped;
    return program.ReadsAttribute(VertexAttribute::k_Uv) ? VertexLayout::Textured : VertexLayout::Plain;
}

std::size_t StrideOf(VertexLayout layout) {
    constexpr std::size_t k_Strides[] = {offsetof(Vertex, uv), offsetof(Vertex, tangent), sizeof(Vertex)};
    return k_Strides[static_cast<int>(layout)];
}

void PackVertices(const Mesh& mesh, std::span<const std::uint32_t> vertices, const Mat4& placement, VertexLayout layout,
                  std::vector<std::byte>& packed) {
    const Mat3 linear(placement);
    // A negative determinant means that the placement mirrors. The cofactors flip along with it,
    // so this sign turns the normals back.
    const float mirror = glm::determinant(linear) < 0 ? -1.0f : 1.0f;
    // Cofactors turn normals as the inverse transpose does, but also exist for a matrix that flattens the mesh.
    const Mat3 normalMatrix = mirror * Mat3(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                                            glm::cross(linear[0], linear[1]));
    const auto normals = mesh.Normals();
    const auto uvs = mesh.Uvs();
    const auto tangents = layout == VertexLayout::Bumped ? mesh.Tangents() : std::span<const Vec4>();

    const std::size_t stride = StrideOf(layout);
    std::size_t offset = packed.size();
    packed.resize(offset + vertices.size() * stride);
    for (const std::uint32_t index : vertices) {
        // Zeroed, so that a mesh without texture coordinates or tangents still fills its bytes
        // with defined values.
        Vertex vertex{};
        vertex.position = linear * mesh.Positions()[index] + Vec3(placement[3]);
        vertex.normal = PackDirection(normals.empty() ? Vec3(0) : normalMatrix * normals[index]);
        if (layout != VertexLayout::Plain && !uvs.empty())
            vertex.uv = uvs[index];
        if (!tangents.empty())
            vertex.tangent = PackDirection(linear * Vec3(tangents[index]), tangents[index].w * mirror);
        // Copies just the beginning of the struct that belongs to the layout.
        std::memcpy(&packed[offset], &vertex, stride);
        offset += stride;
    }
}

void BindVertices(GLuint buffer, VertexLayout layout) {
    using namespace VertexAttribute;
    // Has to come first: glVertexAttribPointer records the buffer that is bound when it is called.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    PointAt(k_Position, true, 3, GL_FLOAT, layout, offsetof(Vertex, position));
    PointAt(k_Normal, true, 4, GL_INT_2_10_10_10_REV, layout, offsetof(Vertex, normal));
    PointAt(k_Uv, layout >= VertexLayout::Textured, 2, GL_FLOAT, layout, offsetof(Vertex, uv));
    PointAt(k_Tangent, layout >= VertexLayout::Bumped, 4, GL_INT_2_10_10_10_REV, layout, offsetof(Vertex, tangent));
    for (GLuint row = 0; row < k_PlacementRows; ++row)
        glDisableVertexAttribArray(k_Placement + row);
}

void BindPlacements(GLuint buffer, std::size_t first) {
    using namespace VertexAttribute;
    // Three rows of 16 bytes make 48, so row 1 of instance 2 starts at byte 112.
    constexpr GLsizei k_Stride = k_PlacementRows * sizeof(Vec4);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint row = 0; row < k_PlacementRows; ++row) {
        glEnableVertexAttribArray(k_Placement + row);
        // Moves on once per instance rather than once per vertex.
        glVertexAttribDivisor(k_Placement + row, 1);
        glVertexAttribPointer(k_Placement + row, 4, GL_FLOAT, GL_FALSE, k_Stride,
                              BufferOffset(first * k_Stride + row * sizeof(Vec4)));
    }
}

void UnbindVertices() {
    for (GLuint attribute = 0; attribute < VertexAttribute::k_Placement + VertexAttribute::k_PlacementRows; ++attribute)
        glDisableVertexAttribArray(attribute);
}

} // namespace Quarn
