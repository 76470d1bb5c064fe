/*
 * Builds small projects out of box meshes and tells the sync feed when they change. What `PutBox`
 * puts in is announced by `Publish`, which can be called again after further edits.
 */
#include "support/services/TestProject.h"

#include "local_services/sync/SyncFeed.h"
#include "syncmodel/items/SyncMaterial.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"

namespace Quarn {
namespace {

constexpr const char* k_BoxId = "box";

SyncMesh MakeCube() {
    SyncMesh mesh(k_BoxId, "Box");
    AddBoxFaces(mesh, Bounds::Around(Vec3(0), Vec3(1)));
    return mesh;
}

} // namespace

void AddBoxFaces(SyncMesh& mesh, const Bounds& box) {
    std::vector<int>& triangles = mesh.SubMeshes.emplace_back().Triangles;
    for (const Vec3& normal : {k_Right, -k_Right, k_Up, -k_Up, k_Forward, -k_Forward}) {
        // Shifting the components of an axis gives a perpendicular one: (1, 0, 0) yields up (0, 1,
        // 0), and the cross product then yields right (0, 0, 1). This holds only for normals along
        // an axis.
        const Vec3 up(normal.z, normal.x, normal.y);
        const Vec3 right = glm::cross(normal, up);
        // The indices are taken before the face's four vertices are added, so the size is the
        // first one's index. The second face of a new mesh gets 4, 5, 6, 4, 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3})
            triangles.push_back(static_cast<int>(mesh.Vertices.size()) + corner);
        for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec3 unit = normal * 0.5f + right * (uv.x - 0.5f) + up * (uv.y - 0.5f);
            mesh.Vertices.push_back(box.Center() + unit * box.Size());
            mesh.Normals.push_back(normal);
            mesh.Uvs.push_back(uv);
        }
    }
}

// The feed is kept by reference and must outlive the project.
TestProject::TestProject(std::filesystem::path folder, const std::string& projectId, std::string name, SyncFeed& feed)
    : ProjectWriter(std::move(folder), projectId, std::move(name)), m_Feed(feed) {}

TestProject& TestProject::PutBox(const std::string& sourceId, const std::string& instanceId, const Vec3& position) {
    SyncObject object(k_BoxId, "Box");
    object.MeshId = k_BoxId;
    object.MaterialIds = {k_BoxId};
    SyncObjectInstance instance(instanceId, instanceId);
    instance.ObjectId = k_BoxId;
    instance.Transform.Position = position;

    Put(sourceId, MakeCube());
    Put(sourceId, SyncMaterial(k_BoxId, "Plain"));
    Put(sourceId, object);
    // The bounds are those of the placed cube: at x = 2 it reaches from 1.5 to 2.5.
    Put(sourceId, instance, {position - 0.5f, position + 0.5f});
    return *this;
}

void TestProject::Publish(DateTime time) {
    // Published before it is announced, so that a client that reacts to the notice at once finds
    // the new manifests.
    ProjectWriter::Publish(time);
    m_Feed.AnnounceChanges();
}

} // namespace Quarn
