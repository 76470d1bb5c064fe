#pragma once

#include "core/Geometry.h"
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <unordered_map>

// Our shapes in Bullet's terms. Only the physics folder includes this.
namespace Quarn {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

/// A box, sphere or capsule at its size and place.
struct PlacedConvex {
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;

    /// The shape must not be a mesh.
    static PlacedConvex Of(const ColliderShape& shape, const Placement& placement);
    static PlacedConvex Of(const Collider& collider);
};

/// How two convex shapes stand to each other.
struct Separation {
    /// Negative while they overlap.
    float distance;
    /// From the second shape toward the first.
    Vec3 normal;
    Vec3 pointOnSecond;
};

std::optional<Separation> Separate(const btConvexShape& first, const btTransform& firstPose,
                                   const btConvexShape& second, const btTransform& secondPose);

/// A search tree over a mesh's triangles. It reads the mesh's own arrays, so it is only good for one revision.
class TriangleTree {
public:
    explicit TriangleTree(std::shared_ptr<const Mesh> mesh);

    btBvhTriangleMeshShape& Shape() { return *m_Shape; }
    int TriangleIndex(int part, int indexInPart) const { return m_FirstTriangles[part] + indexInPart; }
    /// Whether the tree is that of this mesh as it stands.
    bool Serves(const Mesh& mesh) const;
    std::size_t TriangleCount() const;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    uint64_t m_Revision = 0;
    btTriangleIndexVertexArray m_Arrays;
    std::vector<int> m_FirstTriangles;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

/// Builds the trees of mesh colliders when a query first reaches them. A tree lives as long as a collider of its mesh
/// does, and is shared by all of them: meshes outlive their colliders by far, and a tree takes several times the memory
/// of its mesh.
class TriangleTrees {
public:
    /// None for a collider that is not a mesh, or one without triangles.
    std::shared_ptr<TriangleTree> Of(const Collider& collider);
    /// The triangles of the trees that colliders hold.
    std::size_t HeldTriangles() const;

private:
    std::unordered_map<const Mesh*, std::weak_ptr<TriangleTree>> m_Entries;
    size_t m_SizeAtNextSweep = 0;
};

} // namespace Quarn
