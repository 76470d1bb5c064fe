/*
 * Runs ray, path and distance picks against a small streamed model and checks which objects they
 * find, at what distance, and how many colliders remain afterwards. The fixture opens the model,
 * lets it settle and connects a selector to the filter's picker; each test then reuses the same
 * results vector. Expected positions are written in model units and turned into world ones, so a
 * mistake in either space shows as a wrong distance.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "streaming/picking/PlaneSelectionContext.h"
#include "streaming/picking/SpatialOrientedPlaneSelector.h"
#include "support/base/Near.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;

/// Two cubes in a row along z, in a model that is turned, moved and doubled in size.
class SpatialSelectorTest : public testing::Test {
protected:
    SpatialSelectorTest() {
        // With a scale of 2, each unit of the model measures 2 in the world.
        rig.modelRoot.SetLocal({{5, 0, 0}, FromEuler({0, 37, 0}), Vec3(2)});
        rig.GetNode<SpatialFilterNode>().settings.useCulling = false;
        // The far box is listed first, so answers in the model's own order would fail the
        // nearest-first checks.
        rig.Open(ModelOfBoxes({{"far", {0, 0, 4}}, {"near", {0, 0, 0}}}));
        rig.Settle();
        // Comes last because the selector's picker belongs to the open project.
        Connect(selector);
    }

    void Connect(SpatialSelector& picker) {
        picker.SpatialPicker = rig.GetNode<SpatialFilterNode>().SpatialPicker();
        picker.WorldRoot = rig.modelRoot;
    }

    Vec3 World(const Vec3& inModel) const { return rig.modelRoot.PointToWorld(inModel); }
    // Takes the direction from two world points, so turn and scale are both in it, and normalizes
    // it so that distances are world lengths.
    Ray RayOf(const Vec3& from, const Vec3& to) const { return {World(from), Normalized(World(to) - World(from))}; }
    Ray AlongTheRow() const { return RayOf({0.4f, 0.5f, -3}, {0.4f, 0.5f, 0}); }
    // Counts the whole scene's colliders, whoever added them.
    size_t Colliders() { return scene.System<Physics>().ColliderCount(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const PickResult& result : results)
            names.push_back(result.object->Name());
        return names;
    }

    // Members are destroyed in reverse order, so the selector's destructor can still clean its
    // cache while the rig and the scene exist.
    Scene scene;
    StreamingRig rig{scene};
    SpatialSelector selector;
    std::vector<PickResult> results;
};

TEST_F(SpatialSelectorTest, ARayMeetsShownObjectsNearestFirstAndPassesAvatarsAndTriggers) {
    SceneObject& avatar = scene.Create("Avatar");
    avatar.SetLayer(scene.LayerNamed("Avatars"));
    // Both spheres sit on the ray before the near cube, 2 and 4 along a way of 6, so either would
    // come first if it were met.
    avatar.SetPosition(AlongTheRow().PointAt(2));
    avatar.Add<Collider>(SphereShape{});
    SceneObject& marker = scene.Create("Marker");
    marker.SetPosition(AlongTheRow().PointAt(4));
    marker.Add<Collider>(SphereShape{}).isTrigger = true;

    selector.Pick(AlongTheRow(), results);
    ASSERT_THAT(Names(), ElementsAre("near", "far"));
    // From z = -3 to the cube's face at z = 0 is 3 in the model, hence 6 in the world.
    EXPECT_NEAR(results[0].hit.distance, 6, 1e-3);
    EXPECT_TRUE(Near(results[1].hit.point, World({0.4f, 0.5f, 4})));
    // These two are the avatar's and the marker's own; the ones lent to the cubes have gone.
    EXPECT_EQ(Colliders(), 2U);

    rig.Instance("near").SetActive(false);
    selector.Pick(AlongTheRow(), results);
    EXPECT_THAT(Names(), ElementsAre("far"));
}

TEST_F(SpatialSelectorTest, AControllersRayKeepsItsCollidersAndAClosedProjectIsAMiss) {
    selector.VRPick(AlongTheRow(), results);
    // The second pick must reuse the cubes' colliders: adding new ones would make the count 4.
    selector.VRPick(AlongTheRow(), results);
    EXPECT_THAT(Names(), ElementsAre("near", "far"));
    EXPECT_EQ(Colliders(), 2U);

    rig.Close();
    rig.Step();
    selector.Pick(AlongTheRow(), results);
    EXPECT_THAT(results, IsEmpty());

    // A leftover entry proves that a selector without a project empties the results and does not
    // merely leave them alone.
    results.emplace_back();
    SpatialSelector().Pick(AlongTheRow(), results);
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(SpatialSelectorTest, AControllerPointedAboutKeepsOnlyTheCollidersOfWhatItsRayMeets) {
    selector.VRPick(AlongTheRow(), results);
    const Collider* kept = rig.Instance("near").FindInChildren<Collider>();
    ASSERT_NE(kept, nullptr);
    // Crosses the row at z = 0.5, through the near cube only, so the far cube's collider is taken
    // back.
    selector.VRPick(RayOf({-3, 0.5f, 0.5f}, {0, 0.5f, 0.5f}), results);
    EXPECT_THAT(Names(), ElementsAre("near"));
    EXPECT_EQ(Colliders(), 1U);
    // The same pointer shows that the collider stayed in place and was not removed and lent anew.
    EXPECT_EQ(rig.Instance("near").FindInChildren<Collider>(), kept);

    // At a height of 9 the ray passes over both cubes, so no candidate is left to hold a collider.
    selector.VRPick(RayOf({-3, 9, 0.5f}, {0, 9, 0.5f}), results);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(Colliders(), 0U);
}

TEST_F(SpatialSelectorTest, DistancesRunAlongAPathThatEndsAtItsLastPoint) {
    // Goes down 1 and then forward, reaching the near cube after 0.5 more: 1.5 in the model, 3 in
    // the world. It stops at z = 1, short of the far cube at z = 4.
    const std::array path{World({0.4f, 1.5f, -0.5f}), World({0.4f, 0.5f, -0.5f}), World({0.4f, 0.5f, 1})};
    selector.Pick(path, results);
    ASSERT_THAT(Names(), ElementsAre("near"));
    EXPECT_NEAR(results[0].hit.distance, 3, 1e-3);

    // Two points are too few for a path. The leg down meets nothing, so the name seen here is left
    // from the pick before.
    selector.Pick(std::span(path).first(2), results);
    EXPECT_THAT(Names(), ElementsAre("near"));
}

TEST_F(SpatialSelectorTest, FindsTheObjectsAroundAWalkerInTheWorldsMeasure) {
    // One unit of the model beyond the far box's end is two in the world.
    SceneObject& walker = scene.Create("Walker");
    walker.SetPosition(World({0.5f, 0.5f, 6}));
    selector.Pick(2.2f, results, walker);
    EXPECT_THAT(Names(), ElementsAre("far"));
    selector.Pick(1.8f, results, walker);
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(SpatialSelectorTest, ThePlaneSelectorTellsWallsFromFloors) {
    SpatialOrientedPlaneSelector planes;
    Connect(planes);
    // Comes down on the near cube's top, at a height of 1.
    const Ray downward = RayOf({0.4f, 3, 0.5f}, {0.4f, 0, 0.5f});

    planes.Pick(downward, results);
    EXPECT_THAT(results, IsEmpty());
    planes.Pick(AlongTheRow(), results);
    ASSERT_THAT(Names(), ElementsAre("near", "far"));
    const auto& context = results[0].object->Get<PlaneSelectionContext>();
    // The face that was hit looks straight back along the ray.
    EXPECT_TRUE(Near(context.LastContext().SelectedPlane.normal, -AlongTheRow().direction));
    EXPECT_NEAR(context.LastContext().SelectedPlane.DistanceTo(AlongTheRow().origin), 6, 1e-3);

    planes.Orientation = SpatialOrientedPlaneSelector::Alignment::HorizontalUp;
    planes.Pick(AlongTheRow(), results);
    EXPECT_THAT(results, IsEmpty());
    planes.Pick(downward, results);
    // One entry is from the wall pick and one from the floor pick; the picks that came back empty
    // added none.
    ASSERT_EQ(context.SelectionContextList.size(), 2U);
    EXPECT_TRUE(Near(context.LastContext().HitPoint, World({0.4f, 1, 0.5f})));
    EXPECT_EQ(Colliders(), 0U);
}

} // namespace
} // namespace Quarn
