/*
 * Builds meshes from vertex and index arrays gathered in a local builder, which gives them up to a
 * new mesh at the end. Flat shapes are put together from unit squares, while round ones are
 * profiles swept by `Lathe`. Both share one quad order, in which the cross product of a triangle's
 * first two edges points outward.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Primitives {
namespace {

constexpr int k_SphereRings = 16;

struct MeshParts {
    /// Joins four vertices: the bottom left one, the one above it, and the next one to the right of each.
    void AddQuad(std::uint32_t bottom, std::uint32_t top) {
        indices.insert(indices.end(), {bottom, top, top + 1, bottom, top + 1, bottom + 1});
    }

    void AddSquare(Vec3 centre, Vec3 normal, Vec3 up) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        // `normal` and `up` must be perpendicular unit vectors, or the side is not 1. For the
        // quad, (0, 0, -1) and (0, 1, 0) give (1, 0, 0).
        const Vec3 right = glm::cross(normal, up);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
            positions.push_back(centre + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
            normals.push_back(normal);
            uvs.push_back(corner);
        }
        AddQuad(first, first + 2);
    }

    MeshPtr Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(0, std::move(indices));
        return mesh;
    }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
};

} // namespace

MeshPtr Cube() {
    MeshParts parts;
    for (const Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
        parts.AddSquare(side * 0.5f, side, {0, 1, 0});
    // These two need another up: crossing their normal with the y axis would give zero and flatten
    // the square to a line.
    for (const Vec3 side : {Vec3(0, 1, 0), Vec3(0, -1, 0)})
        parts.AddSquare(side * 0.5f, side, {0, 0, 1});
    return parts.Build("Cube");
}

MeshPtr Quad() {
    MeshParts parts;
    parts.AddSquare(Vec3(0), {0, 0, -1}, {0, 1, 0});
    return parts.Build("Quad");
}

MeshPtr Sphere() {
    std::vector<Vec2> profile;
    for (int ring = 0; ring <= k_SphereRings; ++ring) {
        const float angle = k_Pi * static_cast<float>(ring) / k_SphereRings;
        profile.emplace_back(0.5f * std::sin(angle), -0.5f * std::cos(angle));
    }
    return Lathe(profile, 2 * k_SphereRings);
}

MeshPtr Cylinder() {
    const Vec2 profile[] = {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}};
    return Lathe(profile);
}

// Takes at least two points and one segment, since both counts end up in divisors.
MeshPtr Lathe(std::span<const Vec2> profile, int segments) {
    MeshParts parts;
    // One more than the segments: the last vertex repeats the first one's place, but with u = 1
    // instead of 0.
    const auto ringSize = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
        const Vec2 point = profile[ring];
        const Vec2 previous = profile[ring == 0 ? 0 : ring - 1];
        // The slope spans both neighbours, which smooths the normal. A doubled point cuts this
        // off: at the cylinder's bottom rim the first copy gets (0.5, 0) and a normal pointing
        // down, the second (0, 1) and one pointing outward.
        const Vec2 slope = profile[std::min(ring + 1, profile.size() - 1)] - previous;
        for (int segment = 0; segment <= segments; ++segment) {
            const float turn = static_cast<float>(segment) / static_cast<float>(segments);
            const Vec3 outward(std::cos(2 * k_Pi * turn), 0, std::sin(2 * k_Pi * turn));
            const auto vertex = static_cast<std::uint32_t>(parts.positions.size());
            parts.positions.push_back(outward * point.x + Vec3(0, point.y, 0));
            parts.normals.push_back(Normalized(outward * slope.y - Vec3(0, slope.x, 0)));
            parts.uvs.emplace_back(turn, static_cast<float>(ring) / static_cast<float>(profile.size() - 1));
            // The first ring has nothing below it, and a doubled point would give quads without
            // area, so neither adds any.
            if (point != previous && segment < segments)
                parts.AddQuad(vertex - ringSize, vertex);
        }
    }
    return parts.Build("Lathe");
}

} // namespace Quarn::Primitives
