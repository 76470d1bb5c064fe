/*
 * Checks the building of scene objects from sync data: object trees with meshes, materials, lights
 * and cameras, then prefabs, metadata and bounds. The fixture offers a small cache of meshes and
 * materials and an empty target object, into which most object tests import before they look at
 * the components and children that come out. Meshes and materials are found by id, so an id that
 * the cache lacks stands for a failed lookup.
 */
#include "engine/render/Light.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "streaming/import/ImportersUtils.h"
#include "streaming/import/Metadata.h"
#include "streaming/import/SceneObjectExtension.h"
#include "streaming/import/SyncLightImporter.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/import/SyncObjectImporter.h"
#include "streaming/import/SyncPrefabImporter.h"
#include "streaming/import/poi/POI.h"
#include "streaming/import/tests/TestCaches.h"
#include "support/base/LogCapture.h"
#include "support/base/Near.h"
#include "support/streaming/TestModels.h"
#include "syncmodel/items/SyncPrefab.h"

namespace Quarn {
namespace {

using namespace TestModels;

class ObjectImport : public testing::Test {
protected:
    ObjectImport() {
        caches.meshes = {{"cube", Primitives::Cube()}, {"three parts", Primitives::Quad()}};
        // Sets indices for part 2, which gives the mesh three parts and thus three material slots.
        caches.meshes["three parts"]->SetIndices(2, {0, 1, 2});
        caches.materials["oak"] = std::make_shared<Material>();
    }

    SyncObjectImporter Importer(bool importLights = true) const {
        return SyncObjectImporter({caches, caches, {importLights, fallback}});
    }

    static SyncObject Lamp() {
        SyncObject lamp = MeshObject("lamp", "cube");
        // The first child has nothing to show and should vanish; the others bring a light, a
        // camera and a mesh. The root's own offset of 50 must not show in the bounds.
        lamp.Children = {{"", "nothing"}, {"", "bulb"}, {"", "view"}, MeshObject("shade", "cube")};
        lamp.Children[1].Light.emplace();
        lamp.Children[2].Camera = SyncCamera{.Name = "Hall", .Fov = 40};
        lamp.Children[3].Transform.Position = {0, 2, 0};
        lamp.Transform.Position = {50, 0, 0};
        return lamp;
    }

    Scene scene;
    SceneObject& target = scene.Create("target");
    TestCaches caches;
    MaterialPtr fallback = std::make_shared<Material>();
};

TEST_F(ObjectImport, MissingMaterialsFallBackAndMissingMeshesAreLeftOut) {
    // Three slots for two ids: the unknown one falls back, oak is found, and the third has no id
    // and falls back too. The child with the unknown mesh is still made, only without a visual.
    SyncObject object = MeshObject("object", "three parts");
    object.MaterialIds = {"unknown", "oak"};
    object.Children = {MeshObject("part", "unknown")};
    Importer().Import("source", object, target);

    EXPECT_EQ(target.Get<MeshVisual>().Materials(), (std::vector{fallback, caches.materials["oak"], fallback}));
    EXPECT_FALSE(target.FirstChild()->Find<MeshVisual>());
}

TEST_F(ObjectImport, BuildsTheTreeWithoutItsEmptyChildren) {
    // Lamp and shade share one mesh but count twice.
    EXPECT_EQ(Importer().Import("source", Lamp(), target).meshes.size(), 2);
    EXPECT_EQ(target.ChildCount(), 3);
    EXPECT_TRUE(target.FindDescendant("bulb")->Find<Light>());
    EXPECT_EQ(target.FindDescendant("[POI] Hall")->Get<POI>().fov, 40);
    // The cube reaches from -0.5 to 0.5, and the shade, 2 higher, lifts the top to 2.5. Hiding the
    // shade brings it back to 0.5.
    EXPECT_EQ(CalculateBoundsInChildren(target), (Bounds{Vec3(-0.5f), {0.5f, 2.5f, 0.5f}}));

    target.FindDescendant("shade")->SetActive(false);
    EXPECT_EQ(CalculateBoundsInChildren(target)->max.y, 0.5f);
    EXPECT_FALSE(CalculateBoundsInChildren(*target.FindDescendant("bulb")));

    SceneObject& unlit = scene.Create("unlit");
    // Without lights the bulb is as empty as the first child and is left out with it.
    Importer(false).Import("source", Lamp(), unlit);
    EXPECT_FALSE(unlit.FindDescendant("bulb"));
}

TEST_F(ObjectImport, ReimportingKeepsOnlyTheBindingAndTheVisual) {
    SyncObject lit = Lamp();
    lit.Light.emplace();
    Importer().Import("source", lit, target);
    const Handle<SyncObjectBinding> binding = target.Add<SyncObjectBinding>();
    const Handle<MeshVisual> visual = target.Get<MeshVisual>();

    Importer().Reimport("source", MeshObject("lamp", "three parts"), target);
    // A frame passes before the checks, so that removals put off to its end count as well.
    scene.Step(0.02f);
    EXPECT_TRUE(binding);
    EXPECT_EQ(visual->GetMesh(), caches.meshes["three parts"]);
    EXPECT_FALSE(target.Find<Light>());
    EXPECT_EQ(target.ChildCount(), 0);
}

TEST_F(ObjectImport, LightsGetAnIntensityAndARangeThatAScreenCanShow) {
    using enum SyncLightType;
    using enum SyncLightIntensityUnit;
    struct Case {
        SyncLight light;
        float intensity;
        float range;
    };
    // The intensities fit 0.2 times the fourth root of the candela: 10000 gives 2. Spread over a
    // full sphere, 1000 lumens are 79.6 candela and give 0.5973; over a cone of 120 degrees they
    // are 318 and give 0.8448. Without a range of its own a light gets the square root of 50 times
    // its intensity: 0.5973 gives 5.465. Zero lumens or a zero cone angle give intensity 1.
    const Case cases[] = {
        {{Point, SyncColor::White, 0, 1000, Lumen, 0, 0}, 0.5973f, 5.465f},
        {{Point, SyncColor::White, 0, 10000, Candela, 3, 0}, 2, 3},
        {{Point, SyncColor::White, 0, 0, Lumen, 0, 0}, 1, 7.071f},
        {{Spot, SyncColor::White, 0, 1000, Lumen, 0, 120}, 0.8448f, 6.499f},
        {{Spot, SyncColor::White, 0, 1000, Lumen, 0, 0}, 1, 7.071f},
    };
    for (const Case& expected : cases) {
        SceneObject& lamp = scene.Create("lamp");
        SyncLightImporter().Import(expected.light, lamp);
        EXPECT_NEAR(lamp.Get<Light>().intensity, expected.intensity, 0.0001f);
        EXPECT_NEAR(lamp.Get<Light>().range, expected.range, 0.001f);
        EXPECT_EQ(lamp.Get<Light>().type, expected.light.Type == Spot ? LightType::Spot : LightType::Point);
    }
}

TEST(ColorTemperature, RunsFromOrangeThroughWhiteToBlue) {
    const auto rgb = [](float kelvin) {
        const Color color = ImportersUtils::ColorFromTemperature(kelvin);
        return Vec3(color.r, color.g, color.b);
    };
    // Zero stands for no temperature and must not tint.
    EXPECT_EQ(rgb(0), Vec3(1));
    EXPECT_TRUE(Near(rgb(2700), {1, 0.67f, 0.35f}, 0.03f));
    EXPECT_TRUE(Near(rgb(6500), Vec3(1), 0.03f));
    EXPECT_TRUE(Near(rgb(10000), {0.8f, 0.85f, 1}, 0.03f));
}

TEST_F(ObjectImport, APrefabPlacesTheInstancesThatCanBeBuilt) {
    struct CubesOnly final : IObjectCache {
        // Null is the answer for an object that cannot be built; here only the id cube from the
        // source Kitchen can.
        SyncObjectBinding* CreateInstance(const StreamKey& key, SceneObject& parent) override {
            const bool isCube = key == StreamKey::FromSyncId<SyncObject>("Kitchen", "cube");
            return isCube ? &parent.CreateChild("").Add<SyncObjectBinding>() : nullptr;
        }
    } cache;
    auto prefab = std::make_shared<SyncPrefab>("7", "Kitchen");
    prefab->Instances = {Box{.id = "sink", .objectId = "lost"}.Instance(),
                         Box{.id = "table", .min = {1, 2, 3}, .category = "Furniture"}.Instance()};

    const LogCapture log;
    const SceneObject& root = SyncPrefabImporter::Import(scene, prefab, cache);
    // Dropped before the checks, so that they see only what the import itself has kept.
    prefab.reset();
    EXPECT_TRUE(log.Contains("Unable to instantiate SyncObject 'lost'"));
    EXPECT_EQ(root.Get<SyncPrefabBinding>().key, "7");
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.FirstChild()->Name(), "table");
    EXPECT_EQ(root.FirstChild()->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(root.FirstChild()->Get<Metadata>().GetParameter("Category"), "Furniture");
}

TEST_F(ObjectImport, MetadataGroupsShowOnlyVisibleParameters) {
    auto published = std::make_shared<SyncMetadata>();
    published->Parameters = {{"Height", {"3 m", "Size", true}},
                             {"Guid", {"1f", "Internal", false}},
                             {"Area", {"12 m2", "Size", true}},
                             {"Mark", {"D4", "Identity", true}}};
    ImportersUtils::SetMetadata(target, published);

    // In the order of each group's first parameter, not of the groups' names.
    const auto groups = target.Get<Metadata>().SortedByGroup();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].first, "Size");
    EXPECT_EQ(groups[0].second.size(), 2);
    EXPECT_EQ(groups[0].second.at("Height").value, "3 m");
    EXPECT_EQ(groups[1].first, "Internal");
    // Its one parameter is hidden, but the group is still listed.
    EXPECT_TRUE(groups[1].second.empty());
    EXPECT_EQ(groups[2].first, "Identity");

    // Null metadata empties the component, and a parameter that is not there reads as an empty
    // string.
    ImportersUtils::SetMetadata(target, nullptr);
    EXPECT_EQ(target.Get<Metadata>().GetParameter("Height"), "");
    EXPECT_TRUE(target.Get<Metadata>().SortedByGroup().empty());
}

} // namespace
} // namespace Quarn
