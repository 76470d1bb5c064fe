/*
 * Turns colliders into Bullet shapes and measures the gap between two convex ones. Boxes, spheres
 * and capsules are built anew on each call and handed to the caller, while the search tree of a
 * mesh is shared. A collider holds its tree strongly and the map in `TriangleTrees` only weakly,
 * so the map keeps no tree alive. A tree reads the index and vertex arrays of its mesh in place,
 * so a new revision of the mesh calls for a new tree.
 */
#include "engine/physics/BulletShapes.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

namespace Quarn {
namespace {

constexpr size_t k_LeastSweptSize = 64;

std::unique_ptr<btConvexShape> MakeCapsule(float radius, float height) {
    if (height <= 2 * radius)
        return std::make_unique<btSphereShape>(radius);
    // Bullet counts a capsule's height between the centers of its caps: radius 0.5 and height 2
    // give 1 here.
    return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
}

} // namespace

PlacedConvex PlacedConvex::Of(const ColliderShape& shape, const Placement& placement) {
    const Vec3 scale = glm::abs(placement.scale);
    // Sizes take the absolute scale, but the center takes the signed one, so that mirroring moves
    // it to the other side.
    const auto poseAt = [&](const Vec3& center) {
        return ToBullet(placement.position + placement.rotation * (center * placement.scale), placement.rotation);
    };
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        auto solid = std::make_unique<btBoxShape>(ToBullet(box->size * scale * 0.5f));
        solid->setMargin(0);
        return {std::move(solid), poseAt(box->center)};
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape))
        return {MakeCapsule(sphere->radius * std::max({scale.x, scale.y, scale.z}), 0), poseAt(sphere->center)};
    const auto& capsule = std::get<CapsuleShape>(shape);
    // Caps must stay round, so the wider of x and z scales the radius. Scale (1, 2, 3) turns
    // radius 0.5 and height 2 into 1.5 and 4.
    return {MakeCapsule(capsule.radius * std::max(scale.x, scale.z), capsule.height * scale.y), poseAt(capsule.center)};
}

PlacedConvex PlacedConvex::Of(const Collider& collider) {
    return Of(collider.Shape(), Placement::FromMatrix(collider.Owner().LocalToWorld()));
}

std::optional<Separation> Separate(const btConvexShape& first, const btTransform& firstPose,
                                   const btConvexShape& second, const btTransform& secondPose) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = firstPose;
    input.m_transformB = secondPose;
    btPointCollector closest;
    btGjkPairDetector(&first, &second, &simplex, &penetration).getClosestPoints(input, closest, nullptr);
    // GJK gives the distance of separate shapes, and the penetration solver gives the depth of
    // overlapping ones. Callers must expect neither to find an answer.
    if (!closest.m_hasResult)
        return std::nullopt;
    return Separation{closest.m_distance, FromBullet(closest.m_normalOnBInWorld), FromBullet(closest.m_pointInWorld)};
}

TriangleTree::TriangleTree(std::shared_ptr<const Mesh> shared)
    : m_Mesh(std::move(shared)), m_Revision(m_Mesh->Revision()) {
    const Mesh& mesh = *m_Mesh;
    int triangles = 0;
    for (size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const auto indices = mesh.Indices(subMesh);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(mesh.VertexCount());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.Positions().data());
        part.m_vertexStride = sizeof(Vec3);
        m_Arrays.addIndexedMesh(part, PHY_INTEGER);
        // Stores the count before this part is added: parts of 10, 20 and 5 triangles start at 0,
        // 10 and 30.
        m_FirstTriangles.push_back(std::exchange(triangles, triangles + part.m_numTriangles));
    }
    // Must come before the shape is made, whose constructor would otherwise work out the box from
    // all vertices.
    m_Arrays.setPremadeAabb(ToBullet(mesh.GetBounds().min), ToBullet(mesh.GetBounds().max));
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(&m_Arrays, /*useQuantizedAabbCompression=*/false);
}

bool TriangleTree::Serves(const Mesh& mesh) const {
    return m_Mesh.get() == &mesh && m_Revision == mesh.Revision();
}

std::size_t TriangleTree::TriangleCount() const {
    return m_Mesh->TriangleCount();
}

std::shared_ptr<TriangleTree> TriangleTrees::Of(const Collider& collider) {
    const auto* shape = std::get_if<MeshShape>(&collider.Shape());
    const auto& mesh = shape ? shape->mesh : nullptr;
    if (!mesh || mesh->TriangleCount() == 0 || !IsFinite(mesh->GetBounds().Size()))
        return collider.m_Tree = nullptr;
    if (collider.m_Tree && collider.m_Tree->Serves(*mesh))
        return collider.m_Tree;

    if (m_Entries.size() >= m_SizeAtNextSweep) {
        std::erase_if(m_Entries, [](const auto& entry) { return entry.second.expired(); });
        // Doubling keeps sweeps rare: with 100 survivors the next one waits for 200 entries.
        m_SizeAtNextSweep = std::max(k_LeastSweptSize, 2 * m_Entries.size());
    }
    std::weak_ptr<TriangleTree>& entry = m_Entries[mesh.get()];
    std::shared_ptr<TriangleTree> tree = entry.lock();
    // A living tree keeps its mesh alive, so the address used as key cannot pass to another mesh
    // meanwhile. A tree of an older revision is replaced in the map, and other colliders change
    // over at their next query.
    if (!tree || !tree->Serves(*mesh)) {
        tree = std::make_shared<TriangleTree>(mesh);
        entry = tree;
    }
    return collider.m_Tree = std::move(tree);
}

std::size_t TriangleTrees::HeldTriangles() const {
    std::size_t triangles = 0;
    for (const auto& [mesh, entry] : m_Entries) {
        if (const auto tree = entry.lock())
            triangles += tree->TriangleCount();
    }
    return triangles;
}

} // namespace Quarn
