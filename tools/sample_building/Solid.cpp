/*
 * Puts meshes together from boxes, bars, tubes and foliage balls. Each shape works out its corners
 * and hands them to AddFace, which alone adds to the mesh: vertices, normals and texture
 * coordinates grow side by side, and the triangles go under the face's finish. The finishes and
 * the sub-meshes also grow together there, so one index serves both.
 */
#include "sample_building/Solid.h"

namespace Quarn::Sample {
namespace {

/// The direction at that share of a turn about the z axis.
Vec3 Around(int step, int steps) {
    const float angle = 2 * k_Pi * static_cast<float>(step) / static_cast<float>(steps);
    return {std::cos(angle), std::sin(angle), 0};
}

// Drops the axis the face looks along most, so a texture follows the solid's own units and not the
// size of the face. A normal of (0, 0.9, 0.4) leaves x and z.
Vec2 ProjectUv(const Vec3& point, const Vec3& normal) {
    const Vec3 facing = glm::abs(normal);
    if (facing.y >= facing.x && facing.y >= facing.z)
        return {point.x, point.z};
    return {facing.x > facing.z ? point.z : point.x, point.y};
}

} // namespace

Solid& Solid::Box(Finish finish, const Vec3& corner, const Vec3& opposite) {
    // A size that is negative along one axis would mirror the box and turn its faces inwards.
    AddBox(finish, {(corner + opposite) * 0.5f, k_NoRotation, glm::abs(opposite - corner)});
    return *this;
}

Solid& Solid::Beam(Finish finish, const Vec3& from, const Vec3& to, float width, float depth) {
    // The rotation takes z onto the bar's axis, so the length is the z size, with the width along
    // the bar's x and the depth along its y.
    AddBox(finish, {(from + to) * 0.5f, LookRotation(to - from), {width, depth, glm::distance(from, to)}});
    return *this;
}

Solid& Solid::Tube(Finish finish, const Vec3& from, const Vec3& to, float radius, int sides) {
    const Quat rotation = LookRotation(to - from);
    std::vector<Vec3> startCap;
    std::vector<Vec3> endCap;
    for (int side = 0; side < sides; ++side) {
        const Vec3 a = rotation * Around(side, sides);
        const Vec3 b = rotation * Around(side + 1, sides);
        AddFace(finish, {from + a * radius, from + b * radius, to + b * radius, to + a * radius}, {a, b, b, a});
        // The ends look opposite ways, so this cap is filled from the front to reverse its corners
        // and keep them clockwise from outside.
        startCap.insert(startCap.begin(), from + a * radius);
        endCap.push_back(to + a * radius);
    }
    AddFace(finish, startCap);
    AddFace(finish, endCap);
    return *this;
}

Solid& Solid::Crown(Finish finish, const Vec3& center, const Vec3& radii) {
    constexpr int k_Rings = 5;
    constexpr int k_Sides = 8;
    // Read once, before AddFace raises the vertex count: triangles that share a corner must
    // scatter it alike, or gaps would open between them.
    const int seed = static_cast<int>(m_Mesh.Vertices.size());
    const auto point = [&](int ring, int side) {
        // A pole is one point whatever the side, and side 8 wraps to side 0 to close the ring.
        side = ring == 0 || ring == k_Rings ? 0 : side % k_Sides;
        const Vec3 latitude = Around(ring, 2 * k_Rings);
        const Vec3 longitude = Around(2 * side + ring, 2 * k_Sides);
        const Vec3 direction(longitude.x * latitude.y, latitude.x, longitude.y * latitude.y);
        return center + direction * radii * (0.88f + 0.24f * Scatter(ring, side, seed));
    };
    for (int ring = 0; ring < k_Rings; ++ring) {
        for (int side = 0; side < k_Sides; ++side) {
            // Next to a pole one of the two triangles would have two equal corners and no normal,
            // so it is left out. That makes 64 triangles.
            if (ring > 0)
                AddFace(finish, {point(ring, side), point(ring, side + 1), point(ring + 1, side)});
            if (ring + 1 < k_Rings)
                AddFace(finish, {point(ring, side + 1), point(ring + 1, side + 1), point(ring + 1, side)});
        }
    }
    return *this;
}

void Solid::Translate(const Vec3& offset) {
    // Texture coordinates stay as they were projected, so the pattern moves along with the solid.
    for (Vec3& vertex : m_Mesh.Vertices)
        vertex += offset;
}

Bounds Solid::GetBounds() const {
    // Starts from a vertex so that the origin isn't drawn in; an empty solid throws here.
    Bounds bounds{m_Mesh.Vertices.at(0), m_Mesh.Vertices.at(0)};
    for (const Vec3& vertex : m_Mesh.Vertices)
        bounds.Include(vertex);
    return bounds;
}

size_t Solid::TriangleCount() const {
    size_t indices = 0;
    for (const SyncSubMesh& subMesh : m_Mesh.SubMeshes)
        indices += subMesh.Triangles.size();
    return indices / 3;
}

void Solid::AddBox(Finish finish, const Placement& placement) {
    const Mat4 matrix = placement.ToMatrix();
    const Mat3 half(0.5f);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 center = half[axis] * side;
            // Flipping u along with the side keeps u cross v pointing outwards on both faces of an
            // axis.
            const Vec3 u = half[(axis + 1) % 3] * side;
            const Vec3 v = half[(axis + 2) % 3];
            const auto corner = [&](const Vec3& offset) { return TransformPoint(matrix, center + offset); };
            AddFace(finish, {corner(-u - v), corner(u - v), corner(u + v), corner(v - u)});
        }
    }
}

void Solid::AddFace(Finish finish, const std::vector<Vec3>& corners, const std::vector<Vec3>& normals) {
    const size_t subMesh = std::ranges::find(m_Finishes, finish) - m_Finishes.begin();
    if (subMesh == m_Finishes.size()) {
        m_Finishes.push_back(finish);
        m_Mesh.SubMeshes.emplace_back();
    }
    std::vector<int32_t>& triangles = m_Mesh.SubMeshes[subMesh].Triangles;
    // The first three corners must not lie on one line.
    const Vec3 flat = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const auto first = static_cast<int32_t>(m_Mesh.Vertices.size());
    for (int32_t index = 0; index < std::ssize(corners); ++index) {
        m_Mesh.Vertices.push_back(corners[index]);
        m_Mesh.Normals.push_back(normals.empty() ? flat : normals[index]);
        m_Mesh.Uvs.push_back(ProjectUv(corners[index], flat));
        // A fan around the first corner, right for convex faces only: four corners give 0, 1, 2
        // and 0, 2, 3.
        if (index >= 2)
            triangles.insert(triangles.end(), {first, first + index - 1, first + index});
    }
}

} // namespace Quarn::Sample
