/*
 * Reads a written project back and tests it as solid geometry. Each architecture instance except
 * the doors becomes a collider, whose bounds must fit the box listed in the manifest. A capsule
 * then walks the way upstairs through those colliders, point by point.
 */
#include "engine/physics/CapsuleMover.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "sample_building/SampleBuilding.h"
#include "support/base/Near.h"
#include "support/base/TempFolder.h"
#include "syncmodel/items/SyncMesh.h"
#include "syncmodel/items/SyncObject.h"
#include "syncmodel/items/SyncObjectInstance.h"
#include "syncmodel/storage/PlayerFile.h"

namespace Quarn {
namespace {

/// Reads the architecture back and gives everything but its doors a collider.
void AddColliders(Scene& scene, const std::filesystem::path& folder) {
    const SyncManifest manifest = PlayerFile::LoadManifest(PlayerFile::GetManifestPath(folder, "architecture"));
    // The empty tag argument lets the lambda deduce which model type to load. The manifest
    // supplies the hash, and an id that it doesn't list throws.
    const auto load = [&]<class Model>(std::type_identity<Model>, const SyncId& id) {
        const auto key = PersistentKey::GetKey<Model>(id);
        return SyncModelAs<Model>(PlayerFile::LoadSyncModel(PlayerFile::GetSourceFolder(folder, "architecture"), key,
                                                            manifest.Content.at(key).Hash));
    };
    for (const auto& [key, entry] : manifest.Content) {
        if (!key.IsKeyFor<SyncObjectInstance>())
            continue;
        const auto instance = load(std::type_identity<SyncObjectInstance>(), key.Name);
        // Door leaves would block the walker in the entrance.
        if (instance->Metadata->Parameters.at("Category").Value == "Doors")
            continue;
        // An instance names its object, and the object names the mesh.
        const auto source =
            load(std::type_identity<SyncMesh>(), load(std::type_identity<SyncObject>(), instance->ObjectId)->MeshId);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(source->Vertices);
        for (const SyncSubMesh& subMesh : source->SubMeshes)
            mesh->SetIndices(mesh->SubMeshCount(), {subMesh.Triangles.begin(), subMesh.Triangles.end()});
        SceneObject& object = scene.Create(instance->Name);
        object.SetLocal({instance->Transform.Position, instance->Transform.Rotation, instance->Transform.Scale});
        // A millesimal margin on each side absorbs rounding in the transformed corners.
        const Bounds listed{entry.BoundingBox.Min - 0.001f, entry.BoundingBox.Max + 0.001f};
        const Bounds actual = object.Add<Collider>(MeshShape{mesh}).WorldBounds();
        EXPECT_TRUE(listed.Contains(actual.min) && listed.Contains(actual.max)) << instance->Name;
    }
}

TEST(SampleBuilding, LiesWithinItsBoxesAndCanBeWalkedIntoAndUp) {
    const TempFolder folder;
    const auto facts = WriteSampleBuilding(folder.Path(), {.instances = 300});
    Scene scene;
    AddColliders(scene, folder.Path());

    // The centre is at half the height, so the owner's position is at the feet and can be compared
    // with points on the floor.
    auto& walker = scene.Create("walker").Add<CapsuleMover>(CapsuleShape{{0, 0.9f, 0}, 0.3f, 1.8f});
    walker.Owner().SetPosition(facts.wayUpstairs.front() + 0.1f * k_Up);
    for (const Vec3& goal : facts.wayUpstairs) {
        const auto way = [&] { return ProjectOnPlane(goal - walker.Owner().Position(), k_Up); };
        // Only the level distance counts here. The first goal lies right below the start, so step
        // 0 always moves and lets the walker drop onto the floor. At 0.05 a step, 400 steps cover
        // at most 20 units towards a goal.
        for (int step = 0; step < 400 && (step == 0 || glm::length(way()) > 0.05f); ++step)
            walker.Move(Normalized(way()) * 0.05f - 0.2f * k_Up);
        // This distance includes height, so arriving below or above a stair point fails. Later
        // goals start from here, hence the stop.
        ASSERT_TRUE(Near(walker.Owner().Position(), goal, 0.06f));
    }
}

} // namespace
} // namespace Quarn
