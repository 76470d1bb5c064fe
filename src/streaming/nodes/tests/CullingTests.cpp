/*
 * Tests culling at three levels. The rules are checked on single boxes with a frozen CullingTest,
 * then whole scenes are streamed and rendered to see which objects stay shown, and finally
 * pictures with and without culling are compared pixel by pixel. The rendered tests let the rig
 * settle before they judge a final state, because the search and the depth it relies on lag behind
 * the camera.
 */
#include "streaming/nodes/metadata/MetadataFilterNode.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "support/engine/PixelTest.h"
#include "support/streaming/StreamingRig.h"
#include "support/streaming/TestModels.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace TestModels;
using testing::ElementsAre;

/// The camera stands at the origin and looks along +z; the sun shines along +x.
class CullingRulesTest : public testing::Test {
protected:
    CullingRulesTest() {
        SceneObject& sun = scene.Create("Sun");
        sun.LookAt(k_Right);
        references.SetReferenceValue("sun", sun);
        scene.System<RenderSettings>().SetQualityIndex(0);
    }

    // Builds a new filter on each call, so the result reflects the camera, settings and quality of
    // that moment. With the identity matrix, the boxes are in world coordinates.
    CullingTest Freeze() { return SpatialFilterCulling(settings, references).OnUpdate(camera, k_IdentityMatrix); }
    static Bounds CubeAt(const Vec3& center, float side = 1) { return Bounds::Around(center, Vec3(side)); }

    // Declared first because the camera and the references are initialised from it.
    Scene scene;
    Camera& camera = scene.Create("Camera").Add<Camera>();
    ExposedReferenceLookUp references{scene};
    SpatialFilterCullingSettings settings{.directionalLight = {"sun"}};
};

TEST_F(CullingRulesTest, KeepsWhatIsNearInViewOrCastsItsShadowThere) {
    // Far to the left of the view, but the sun shines along +x, so its shadow sweeps across the
    // view at z = 10.
    const Bounds caster = CubeAt({-30, 0, 10});
    const CullingTest test = Freeze();
    // Behind the camera, yet near enough to keep: the closest face is 4.5 away. For the next cube
    // it is 5.5, so the limit lies between the two.
    EXPECT_TRUE(test.IsVisible(CubeAt({0, 0, -5})));
    EXPECT_FALSE(test.IsVisible(CubeAt({0, 0, -6})));
    // A rod 1 cm thick that passes 8 to the side and runs from far behind the camera to far ahead.
    // Its nearest depth is 0 - 50 = -50, so it has no screen rectangle, and it must be kept all
    // the same.
    EXPECT_TRUE(test.IsVisible({{8, 0, -50}, {8.01f, 0.01f, 50}}));
    // Size counts in relation to distance: a side of 1 at 50 is kept, while half of that is
    // dropped.
    EXPECT_TRUE(test.IsVisible(CubeAt({0, 0, 50})));
    EXPECT_FALSE(test.IsVisible(CubeAt({0, 0, 50}, 0.5f)));
    EXPECT_FALSE(test.IsVisible(caster));

    // The caster was dropped at quality 0 and has to return at quality 1, so the shadow rule
    // depends on the quality level.
    scene.System<RenderSettings>().SetQualityIndex(1);
    EXPECT_TRUE(Freeze().IsVisible(caster));
    // To the right of the view, the shadow falls away from it.
    EXPECT_FALSE(Freeze().IsVisible(CubeAt({30, 0, 10})));
}

TEST_F(CullingRulesTest, ADepthMapHidesOnlyWhatItHasSeenCovered) {
    // A wall 10 m away fills the upper right quarter of the view.
    constexpr int k_Side = 16;
    // A depth of 1 is the far plane, so the map starts out with nothing covered.
    std::vector<float> depths(k_Side * k_Side, 1.0f);
    // Rows count from the bottom. The first one filled is row 8, from index 8 * 16 + 8 = 136, for
    // eight entries.
    for (int y = k_Side / 2; y < k_Side; ++y)
        std::fill_n(&depths[y * k_Side + k_Side / 2], k_Side / 2, 0.01f);
    // The map keeps the viewpoint it was made from, while isVisible freezes the camera anew on
    // each call. The turn below therefore tests an old map against a new view.
    const auto map = std::make_shared<DepthPyramid>(Viewpoint::Of(camera), depths);
    const auto isVisible = [&](const Bounds& box) {
        CullingTest test = Freeze();
        test.depthMap = map;
        return test.IsVisible(box);
    };
    // Starts behind the wall and extends sideways beyond what the map has seen.
    const Bounds pastTheEdge{{20, 5, 30}, {60, 6, 31}};

    EXPECT_FALSE(isVisible(CubeAt({5, 5, 30})));
    EXPECT_FALSE(isVisible(pastTheEdge));
    EXPECT_TRUE(isVisible(CubeAt({-5, 5, 30})));
    EXPECT_TRUE(isVisible(CubeAt({5, -5, 30})));
    // Spans x from -0.5 to 0.5, so its left half is not covered, and partial cover must not hide
    // it.
    EXPECT_TRUE(isVisible(CubeAt({0, 5, 30})));
    // Within the covered quarter, but its far side is at 9.5, in front of the wall.
    EXPECT_TRUE(isVisible(CubeAt({3, 3, 9})));

    camera.Owner().SetRotation(FromEuler({0, 25, 0}));
    // Still covered according to the map's own viewpoint, although the camera has turned by 25
    // degrees.
    EXPECT_FALSE(isVisible(CubeAt({5, 5, 30})));
    // The turn brings in a part that the map never saw, and the unknown has to count as visible.
    EXPECT_TRUE(isVisible(pastTheEdge));
}

class RenderedCullingTest : public PixelTest {
protected:
    RenderedCullingTest() {
        PutCubeObject(*model, "glass", {0.5f, 0.7f, 1, 0.5f});
        rig.Open(model);
        rig.Settle();
    }

    // Declared before the model, which is built from it. It covers x and y from -50 to 50, in
    // front of the cube at z = 20.
    const Box wall{"wall", {-50, -50, 0}, {100, 100, 0.2f}, "Walls"};
    std::shared_ptr<MemoryModelProvider> model = ModelOfBoxes({wall, {"cube", {-0.5f, 0.5f, 20}, Vec3(1), "Doors"}});
    StreamingRig rig{scene};
};

TEST_F(RenderedCullingTest, AWallHidesWhatIsBehindItUnlessItIsGlassOrDepthCullingIsOff) {
    // Culling hides an object without unloading it, so the cube is built but not shown.
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("cube", "wall"));
    EXPECT_THAT(rig.ShownNames(), ElementsAre("wall"));
    SpatialFilterNode& node = rig.GetNode<SpatialFilterNode>();
    // With camera and scene at rest the query stays equal, so no search may be running.
    EXPECT_FALSE(node.processor->IsSearching());

    // Switching off and then on again shows that the cube returns and is hidden once more without
    // reopening the model.
    for (const bool depthCulling : {false, true}) {
        node.settings.cullingSettings.useDepthCulling = depthCulling;
        rig.Settle();
        EXPECT_EQ(rig.Instance("cube").IsActive(), !depthCulling);
    }

    // Keeps the wall's name, place and size, and swaps in the half-transparent object that the
    // constructor added.
    Box window = wall;
    window.objectId = "glass";
    PutBox(*model, window);
    rig.Refresh();
    rig.Settle();
    EXPECT_THAT(rig.ShownNames(), ElementsAre("cube", "wall"));
}

TEST_F(RenderedCullingTest, TurningAfterStandingStillKeepsHiddenWhatTheWallCovers) {
    // A still picture is not drawn again, so the first frames of the turn have no depth of their own.
    ASSERT_FALSE(rig.Instance("cube").IsActive());
    // Twelve steps of half a degree turn the camera by 6 degrees in all. The check sits inside the
    // loop so that a cube flashing up for a single frame fails the test.
    for (int frame = 1; frame <= 12; ++frame) {
        rig.camera.Owner().SetRotation(FromEuler({0, 0.5f * static_cast<float>(frame), 0}));
        rig.StepWithWorkers();
        EXPECT_FALSE(rig.Instance("cube").IsActive()) << "frame " << frame;
    }
    rig.Settle();
    EXPECT_THAT(rig.ShownNames(), ElementsAre("wall"));
}

TEST_F(RenderedCullingTest, AHighlightedObjectShowsThroughADimmedWall) {
    // The centre of the cube's front face, which spans x from -0.5 to 0.5 and y from 0.5 to 1.5.
    // The other point lies 1.5 past its edge.
    const Vec3 onCube{0, 1, 20};
    const Vec3 besideCube{2, 1, 20};
    // Both points show the plain wall at first, so a later difference must come from the
    // highlighted cube.
    EXPECT_EQ(PixelAt(onCube), PixelAt(besideCube));

    rig.GetNode<MetadataFilterNode>().processor->SetHighlightFilter("Category", "Doors");
    rig.Settle();

    EXPECT_THAT(rig.ShownNames(), ElementsAre("cube", "wall"));
    EXPECT_NE(PixelAt(onCube), PixelAt(besideCube));
}

/// A room with a doorway, objects in it and beyond its walls, seen from several places with culling on and off.
class CulledPicturesTest : public PixelTest {
protected:
    CulledPicturesTest() {
        // The front walls leave a doorway from x = -2 to x = -1, exactly as wide as the box named
        // "through the door" that stands beyond it.
        std::vector<Box> boxes{{"floor", {-20, -0.2f, -20}, {40, 0.2f, 40}, "Floors"},
                               {"back wall", {-10, 0, 10}, {20, 4, 0.2f}, "Walls"},
                               {"left of door", {-10, 0, 0}, {8, 4, 0.2f}, "Walls"},
                               {"right of door", {-1, 0, 0}, {11, 4, 0.2f}, "Walls"},
                               {"behind the front wall", {-6, 0, -6}, {2, 2, 2}, "Furniture"},
                               {"through the door", {-2, 0, -8}, {1, 3, 1}, "Furniture"},
                               {"far and small", {14, 0, 18}, {0.6f, 0.6f, 0.6f}, "Furniture"}};
        for (int i = 0; i < 12; ++i) {
            // Four to a row, three rows deep, of three heights.
            const int column = i % 4, row = i / 4, height = i % 3;
            // For i = 7 the column is 3, the row 1 and the height 1, which puts a box 2 tall at x
            // = 4, z = 4.5.
            boxes.push_back({"in the room " + std::to_string(i),
                             {static_cast<float>(column) * 4 - 8, 0, static_cast<float>(row) * 3 + 1.5f},
                             {1, 1 + static_cast<float>(height), 1},
                             "Furniture"});
        }
        model = ModelOfBoxes(boxes);
        rig.Open(model);
        rig.Settle();
    }

    /// The picture from a place, after the filter has had its say.
    Image Seen(const Vec3& eye, const Vec3& target, bool culling) {
        rig.GetNode<SpatialFilterNode>().settings.useCulling = culling;
        camera.Owner().SetPosition(eye);
        camera.Owner().LookAt(target);
        // Settling first lets the search and the rendered depth catch up with the new place and
        // setting before the picture is taken.
        rig.Settle();
        return Capture();
    }

    std::shared_ptr<MemoryModelProvider> model;
    StreamingRig rig{scene};
};

TEST_F(CulledPicturesTest, CullingNeverRemovesWhatTheCameraWouldShow) {
    struct Place {
        const char* name;
        Vec3 eye;
        Vec3 target;
    };
    const Place places[] = {{"outside, facing the door", {0, 1.7f, -14}, {0, 1, 5}},
                            {"inside, facing the back wall", {0, 1.7f, 2}, {0, 1, 10}},
                            {"inside, facing the door", {-1.5f, 1.7f, 6}, {-1.5f, 1, -8}},
                            {"above, looking down", {0, 25, 0}, {0, 0, 1}},
                            {"at a corner, half of it out of view", {12, 3, -3}, {-4, 1, 12}}};
    // Equal pictures alone would also pass if culling did nothing, so the objects it hides are
    // counted over all places.
    std::size_t hiddenSomewhere = 0;
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Image culled = Seen(place.eye, place.target, true);
        // Read before the next call to Seen, which shows the scene without culling.
        const std::size_t shownCulled = rig.ShownNames().size();
        const Image whole = Seen(place.eye, place.target, false);
        hiddenSomewhere += rig.ShownNames().size() - shownCulled;
        ASSERT_EQ(culled.Width(), whole.Width());
        int differing = 0;
        for (std::size_t i = 0; i < culled.Pixels().size(); ++i)
            differing += culled.Pixels()[i] == whole.Pixels()[i] ? 0 : 1;
        // No tolerance: a single differing pixel means that something visible was removed or its
        // shadow was lost.
        EXPECT_EQ(differing, 0);
    }
    EXPECT_GT(hiddenSomewhere, 0u) << "culling took something away in some view";
}

} // namespace
} // namespace Quarn
