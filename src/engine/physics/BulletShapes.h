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
    explicit TriangleTree(const Mesh& mesh);

    btBvhTriangleMeshShape& Shape() { return *m_Shape; }
    int TriangleIndex(int part, int indexInPart) const { return m_FirstTriangles[part] + indexInPart; }

private:
    btTriangleIndexVertexArray m_Arrays;
    std::vector<int> m_FirstTriangles;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

/// Keeps each mesh's tree for as long as the mesh lives unchanged.
class TriangleTrees {
public:
    /// None for a shape without triangles.
    std::shared_ptr<TriangleTree> Of(const MeshShape& shape);

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        uint64_t revision = 0;
        std::shared_ptr<TriangleTree> tree;
    };

    std::unordered_map<const Mesh*, Entry> m_Entries;
    size_t m_SizeAtNextSweep = 0;
};

} // namespace Quarn
