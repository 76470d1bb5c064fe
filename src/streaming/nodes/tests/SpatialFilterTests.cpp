/*
 * Runs the viewer pipeline in a test scene, feeds it small models made of boxes, and checks which
 * instances get built, which are shown and how many the limits allow. The tests adjust the
 * filter's settings, open a model, let the rig settle, and then read the shown names, the box
 * states and the counts that the fixture's listeners have recorded. Opening through the fixture
 * already settles, so settings that should shape the first load have to be set before it.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "streaming/nodes/boxes/BoundingBoxControllerNode.h"
#include "streaming/nodes/indicator/StreamIndicatorNode.h"
#include "streaming/nodes/limiter/StreamInstanceLimiterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/platform/TestPlatform.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// Cubes in rows of 50, starting at the given depth.
std::vector<Box> Grid(int count, float z, const std::string& prefix = "cube") {
    std::vector<Box> boxes;
    // Columns run from -25 to 24. Cube 523, for example, lands in column 23 - 25 = -2, row 10 % 10
    // = 0 and layer 1, one unit deeper than `z`.
    for (int i = 0; i < count; ++i) {
        // Fifty to a row, ten rows to a layer.
        const int column = i % 50 - 25, row = i / 50 % 10, layer = i / 500;
        boxes.push_back({prefix + std::to_string(i),
                         {static_cast<float>(column), static_cast<float>(row), z + static_cast<float>(layer)}});
    }
    return boxes;
}

// The order of the members matters: the rig is built from the scene and the platform, and `node`
// and `settings` refer into the rig. `listeners` comes last and so is destroyed first, while the
// fields that its callbacks write to still exist.
class SpatialFilterTest : public testing::Test {
protected:
    SpatialFilterTest() {
        scene.System<RenderSettings>().SetQualityIndex(0);
        // Subscribing before a model is opened lets `limits` keep the announced limits in order,
        // from the first one of the load; `objectEvents` keeps only the latest counts.
        listeners += rig.bootstrapper.Hook().services.eventHub.Subscribe<MaxNbDisplayableObjectsChanged>(
            [this](const auto& event) { limits.push_back(event.MaxNbObjects); });
        listeners += rig.GetNode<StreamIndicatorNode>().settings.sceneObjectCountModified.Subscribe(
            [this](const StreamCountData& counts) { objectEvents = counts; });
    }

    void Open(const std::vector<Box>& boxes) {
        model = ModelOfBoxes(boxes);
        rig.Open(model);
        rig.Settle();
    }

    // `PutBox` changes only the provider's model. `Refresh` has to follow before the pipeline
    // takes up the change, and `Settle` before a test can check it.
    void Publish(const Box& box) {
        PutBox(*model, box);
        rig.Refresh();
        rig.Settle();
    }

    // The yaw is in degrees: 0 looks along positive z, and 180 looks back along negative z.
    void Face(float yaw) {
        rig.camera.Owner().SetRotation(FromEuler({0, yaw, 0}));
        rig.Settle();
    }

    std::vector<StreamState> ShownBoxes() { return rig.GetNode<BoundingBoxControllerNode>().processor->ShownBoxes(); }

    TestPlatform platform;
    Scene scene;
    StreamingRig rig{scene, LoadViewerPipelineAsset(), &platform, std::make_shared<ManualTimeSource>()};
    SpatialFilterNode& node = rig.GetNode<SpatialFilterNode>();
    SpatialFilterSettings& settings = node.settings;
    std::shared_ptr<MemoryModelProvider> model;
    std::vector<int> limits;
    StreamCountData objectEvents;
    Subscriptions listeners;
};

TEST_F(SpatialFilterTest, ShowsWhatTheCameraFacesAndSleepsWhileNothingChanges) {
    Open({{"ahead", {0, 0, 20}}, {"behind", {0, 0, -40}}, {"atTheBack", {0, 0, -14}}});
    // Culling decides what is shown, not what is built, so the box outside the view is built as
    // well.
    EXPECT_EQ(rig.Built().size(), 3U);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("ahead", "atTheBack"));
    EXPECT_FALSE(node.processor->IsSearching());

    Face(180);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("atTheBack", "behind"));

    settings.useCulling = false;
    rig.Settle();
    EXPECT_EQ(rig.ShownNames().size(), 3U);
}

TEST_F(SpatialFilterTest, FollowsAModelThatIsTurned) {
    // By two of its corners alone this slab would be a thin box beside the view.
    rig.modelRoot.SetRotation(FromEuler({0, 45, 0}));
    // Half the slab's diagonal is 40 times the root of 2, about 56.6. Turned by 45 degrees and
    // moved to x = 60, it reaches from about x = 3.4 to 116.6 and as far to either side in z,
    // which only a box around all its turned corners covers.
    rig.modelRoot.SetPosition({60, 0, 20});
    Open({{"slab", {-40, 0, -40}, {80, 1, 80}}});
    EXPECT_THAT(rig.ShownNames(), ElementsAre("slab"));

    // Only the root moves here. Neither the camera nor the model changes, so the filter has to
    // notice the root's own movement.
    rig.modelRoot.SetPosition({0, 0, -200});
    rig.Settle();
    EXPECT_THAT(rig.ShownNames(), IsEmpty());
}

TEST_F(SpatialFilterTest, LoadsWhatIsAheadNearAndLargeFirstWithinEachFramesBudget) {
    std::vector<std::string> requested;
    StreamAssetInput spy;
    // Other kinds of asset pass through the same output; only the instances count for the order.
    spy.streamEvent = [&](const SyncedData<StreamAsset>& asset, StreamEvent) {
        if (asset.key.key.IsKeyFor<SyncObjectInstance>())
            requested.push_back(asset.key.key.Name);
    };
    node.assetOutput.ConnectInput(spy);
    settings.streamFactor = 1.5f * StreamingRig::k_FrameTime;
    rig.Open(ModelOfBoxes({{"hidden", {0, 0, -60}},
                           {"far", {0, 0, 90}},
                           {"aside", {6, 0, 0}},
                           {"near", {0, 0, 0}},
                           {"large", {0, 0, 2}, Vec3(20)}}));

    // Stops at the first frame that requests anything, so that the first batch can be checked
    // before later ones join it.
    ASSERT_TRUE(rig.RunUntil([&] { return !requested.empty(); }));
    EXPECT_THAT(requested, ElementsAre("large", "near"));
    rig.Settle();
    // "hidden" comes last although z = -60 is nearer the origin than "far" at z = 90: being out of
    // view outweighs distance.
    EXPECT_THAT(requested, ElementsAre("large", "near", "aside", "far", "hidden"));
}

TEST_F(SpatialFilterTest, TheAdaptiveLimitClimbsUntilEverythingIsBuilt) {
    settings.streamFactor = 1;
    settings.visibleObjectsMax = 10000;
    settings.useDynamicNbVisibleObjectsMobile = true;
    model = ModelOfBoxes(Grid(5000, 40));
    // Opened without settling, so the 200 steps below are all the time that the limit gets to
    // climb from 100.
    rig.Open(model);
    rig.StepWithWorkers(200);

    EXPECT_EQ(limits.front(), 100);
    EXPECT_EQ(objectEvents, (StreamCountData{5000, 0, 0}));
    // The limit on objects may climb into the thousands while the requests under way at one time
    // stay few.
    EXPECT_LE(model->PeakInstanceRequests(), 11);
}

TEST_F(SpatialFilterTest, CriticalMemoryKeepsTheQuarterThatMattersMost) {
    std::vector<Box> boxes = Grid(999, 100);
    // Added last, so its place in the model cannot be the reason that it survives the cut from
    // 1000 objects to 250.
    boxes.push_back({"nearest", {0, 0, 0}});
    Open(boxes);
    ASSERT_EQ(rig.Built().size(), 1000U);

    // Reports all installed memory as used up.
    platform.fake->memory.reserved = platform.fake->memory.installed;
    rig.Settle();

    EXPECT_EQ(limits.back(), 250);
    EXPECT_EQ(rig.Built().size(), 250U);
    EXPECT_TRUE(rig.Instance("nearest").IsActive());
}

TEST_F(SpatialFilterTest, ALimitedModelSettlesAndTradesHiddenObjectsForVisibleOnes) {
    settings.visibleObjectsMax = 200;
    settings.streamFactor = 1;
    // Removals that queue up must not be asked for twice.
    rig.GetNode<StreamInstanceLimiterNode>().settings.m_Limit = 20;
    std::vector<Box> boxes = Grid(950, -100, "behind");
    std::ranges::copy(Grid(50, 60, "ahead"), std::back_inserter(boxes));
    Open(boxes);
    rig.Settle();
    // All 50 objects ahead are shown; the other 150 of the 200 places go to objects behind the
    // camera.
    EXPECT_EQ(rig.ShownNames().size(), 50U);
    EXPECT_EQ(objectEvents, (StreamCountData{200, 0, 0}));

    Face(180);
    rig.Settle();
    const StreamCountData settled = objectEvents;
    // After the turn the 50 that were ahead must give up their places, since 950 candidates now
    // compete for 200.
    EXPECT_EQ(rig.ShownNames().size(), 200U);
    EXPECT_EQ(settled.PresentCount(), 200);
    // Nothing has changed since the last check, so differing counts would mean that objects are
    // still being swapped in and out.
    rig.Settle();
    EXPECT_EQ(objectEvents, settled);
}

TEST_F(SpatialFilterTest, DeletedAndFailedInstancesMakeRoomForOthers) {
    settings.visibleObjectsMax = 100;
    model = ModelOfBoxes(Grid(120, -100));
    // Two instances with a box but no data, so that loading them fails.
    for (const char* id : {"a", "b"})
        model->PutAs(MemoryModelProvider::KeyOf<SyncObjectInstance>(id), nullptr, {Vec3(0), Vec3(1)});
    rig.Open(model);
    rig.Settle();
    // The failed two take none of the 100 places; their boxes stay on show, marked as invalid.
    ASSERT_EQ(rig.Built().size(), 100U);
    EXPECT_THAT(ShownBoxes(), ElementsAre(StreamState::Invalid, StreamState::Invalid));

    // Removing the 100 built cubes leaves 20 of the 120, which must now move up into the freed
    // places.
    for (const std::string& name : rig.BuiltNames())
        model->Remove(MemoryModelProvider::KeyOf<SyncObjectInstance>(name));
    rig.Refresh();
    rig.Settle();
    EXPECT_EQ(rig.Built().size(), 20U);
}

// Removals move other records into the freed places; what remains must still follow the view, box and object alike.
TEST_F(SpatialFilterTest, WhatRemainsAfterManyRemovalsStillFollowsTheView) {
    Open(Grid(60, 60));
    ASSERT_EQ(rig.ShownNames().size(), 60U);
    std::vector<std::string> kept;
    for (int i = 0; i < 60; ++i) {
        // Keeps cubes 0, 3, 6 and so on to 57: 20 stay and 40 go.
        if (i % 3 == 0)
            kept.push_back("cube" + std::to_string(i));
        else
            model->Remove(MemoryModelProvider::KeyOf<SyncObjectInstance>("cube" + std::to_string(i)));
    }
    rig.Refresh();
    rig.Settle();
    EXPECT_THAT(rig.ShownNames(), UnorderedElementsAreArray(kept));

    // Turning away and back makes each remaining object change its visibility twice, which would
    // expose one that is paired with another's record.
    Face(180);
    EXPECT_THAT(rig.ShownNames(), IsEmpty());
    Face(0);
    EXPECT_THAT(rig.ShownNames(), UnorderedElementsAreArray(kept));
    EXPECT_THAT(ShownBoxes(), IsEmpty());
    EXPECT_EQ(rig.Built().size(), kept.size());
}

TEST_F(SpatialFilterTest, AnInstanceMayGainAndLoseItsBox) {
    const Box box{"thing", {0, 0, -60}};
    const auto publishWith = [&](SyncBoundingBox bounds) {
        model->Put(box.Instance(), bounds);
        rig.Refresh();
        rig.Settle();
    };
    Open({box});
    EXPECT_THAT(rig.ShownNames(), IsEmpty());

    // A box without size and one that is not a number both count as no box. The instance is then
    // shown although it lies behind the camera, as there is nothing to cull it by.
    for (const Vec3& corner : {Vec3(0), Vec3(std::numeric_limits<float>::quiet_NaN())}) {
        publishWith({Vec3(0), corner});
        EXPECT_THAT(rig.ShownNames(), ElementsAre("thing"));
    }

    Publish({"thing", {3, 0, 20}});
    EXPECT_EQ(rig.Instance("thing").Position().x, 3);
    EXPECT_THAT(rig.ShownNames(), ElementsAre("thing"));
    EXPECT_THAT(ShownBoxes(), IsEmpty());

    model->Remove(MemoryModelProvider::KeyOf<SyncObjectInstance>("thing"));
    rig.Refresh();
    rig.Settle();
    EXPECT_THAT(rig.Built(), IsEmpty());
    EXPECT_THAT(ShownBoxes(), IsEmpty());
}

TEST_F(SpatialFilterTest, WaitsForACameraAndSurvivesAFrameWithoutLength) {
    const LogCapture log;
    rig.camera.SetEnabled(false);
    // The box surrounds the origin, from -20 to 20 on each axis, so it is in view once there is a
    // camera.
    Open({{"around", Vec3(-20), Vec3(40)}});
    EXPECT_THAT(rig.Built(), IsEmpty());
    // One message, although many frames pass without a camera.
    EXPECT_EQ(log.Count("[SpatialFilter] active main camera not found!"), 1);

    rig.camera.SetEnabled(true);
    // Steps of zero length: the search has to finish without any time passing in the scene.
    EXPECT_TRUE(Eventually([&] { return !rig.ShownNames().empty(); }, [&] { scene.Step(0); }));
}

TEST_F(SpatialFilterTest, BoxesStandInForObjectsAndLeaveNothingBehind) {
    // Counted before anything is opened, for comparison after the model has closed.
    const size_t emptyScene = scene.ObjectCount();
    BoundingBoxSettings& boxes = rig.GetNode<BoundingBoxControllerNode>().settings;
    Bounds bounds;
    listeners += boxes.onGlobalBoundsCalculated.Subscribe([&](const Bounds& global) { bounds = global; });
    settings.drawNodes = settings.drawObjects = true;

    model = ModelOfBoxes({{"a", Vec3(1)}, {"b", Vec3(2)}, {"behind", {1, 1, -40}}});
    // Holds the instances back so that their boxes stay on show long enough to be checked.
    model->Hold();
    rig.Open(model);
    ASSERT_TRUE(rig.RunUntil([&] { return !ShownBoxes().empty(); }));
    EXPECT_THAT(ShownBoxes(), ElementsAre(StreamState::FilteredAsset, StreamState::FilteredAsset));
    // The global bounds include "behind" although its box is not shown: 1 to 2, 2 to 3 and, in z,
    // -40 to -39 join to the range from (1, 1, -40) to (3, 3, 3).
    EXPECT_EQ(bounds, (Bounds{{1, 1, -40}, {3, 3, 3}}));

    model->Release();
    rig.Settle();
    EXPECT_THAT(ShownBoxes(), IsEmpty());

    boxes.displayOnlyBoundingBoxes = true;
    rig.Step();
    EXPECT_EQ(ShownBoxes().size(), 3U);
    EXPECT_THAT(rig.ShownNames(), IsEmpty());

    boxes.displayOnlyBoundingBoxes = false;
    rig.Step();
    EXPECT_THAT(ShownBoxes(), IsEmpty());
    EXPECT_TRUE(rig.Instance("a").IsActive());

    rig.Close();
    rig.Step();
    EXPECT_EQ(scene.ObjectCount(), emptyScene);
}

} // namespace
} // namespace Quarn
