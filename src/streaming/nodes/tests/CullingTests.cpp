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

    CullingTest Freeze() { return SpatialFilterCulling(settings, references).OnUpdate(camera, k_IdentityMatrix); }
    static Bounds CubeAt(const Vec3& center, float side = 1) { return Bounds::Around(center, Vec3(side)); }

    Scene scene;
    Camera& camera = scene.Create("Camera").Add<Camera>();
    ExposedReferenceLookUp references{scene};
    SpatialFilterCullingSettings settings{.directionalLight = {"sun"}};
};

TEST_F(CullingRulesTest, KeepsWhatIsNearInViewOrCastsItsShadowThere) {
    const Bounds caster = CubeAt({-30, 0, 10});
    const CullingTest test = Freeze();
    EXPECT_TRUE(test.IsVisible(CubeAt({0, 0, -5})));
    EXPECT_FALSE(test.IsVisible(CubeAt({0, 0, -6})));
    EXPECT_TRUE(test.IsVisible({{8, 0, -50}, {8.01f, 0.01f, 50}}));
    EXPECT_TRUE(test.IsVisible(CubeAt({0, 0, 50})));
    EXPECT_FALSE(test.IsVisible(CubeAt({0, 0, 50}, 0.5f)));
    EXPECT_FALSE(test.IsVisible(caster));

    scene.System<RenderSettings>().SetQualityIndex(1);
    EXPECT_TRUE(Freeze().IsVisible(caster));
    EXPECT_FALSE(Freeze().IsVisible(CubeAt({30, 0, 10})));
}

TEST_F(CullingRulesTest, ADepthMapHidesOnlyWhatItHasSeenCovered) {
    // A wall 10 m away fills the upper right quarter of the view.
    constexpr int k_Side = 16;
    std::vector<float> depths(k_Side * k_Side, 1.0f);
    for (int y = k_Side / 2; y < k_Side; ++y)
        std::fill_n(&depths[y * k_Side + k_Side / 2], k_Side / 2, 0.01f);
    const auto map = std::make_shared<DepthPyramid>(Viewpoint::Of(camera), depths);
    const auto isVisible = [&](const Bounds& box) {
        CullingTest test = Freeze();
        test.depthMap = map;
        return test.IsVisible(box);
    };
    const Bounds pastTheEdge{{20, 5, 30}, {60, 6, 31}};

    EXPECT_FALSE(isVisible(CubeAt({5, 5, 30})));
    EXPECT_FALSE(isVisible(pastTheEdge));
    EXPECT_TRUE(isVisible(CubeAt({-5, 5, 30})));
    EXPECT_TRUE(isVisible(CubeAt({5, -5, 30})));
    EXPECT_TRUE(isVisible(CubeAt({0, 5, 30})));
    EXPECT_TRUE(isVisible(CubeAt({3, 3, 9})));

    camera.Owner().SetRotation(FromEuler({0, 25, 0}));
    EXPECT_FALSE(isVisible(CubeAt({5, 5, 30})));
    EXPECT_TRUE(isVisible(pastTheEdge));
}

class RenderedCullingTest : public PixelTest {
protected:
    RenderedCullingTest() {
        PutCubeObject(*model, "glass", {0.5f, 0.7f, 1, 0.5f});
        rig.Open(model);
        rig.Settle();
    }

    const Box wall{"wall", {-50, -50, 0}, {100, 100, 0.2f}, "Walls"};
    std::shared_ptr<MemoryModelProvider> model = ModelOfBoxes({wall, {"cube", {-0.5f, 0.5f, 20}, Vec3(1), "Doors"}});
    StreamingRig rig{scene};
};

TEST_F(RenderedCullingTest, AWallHidesWhatIsBehindItUnlessItIsGlassOrDepthCullingIsOff) {
    EXPECT_THAT(rig.BuiltNames(), ElementsAre("cube", "wall"));
    EXPECT_THAT(rig.ShownNames(), ElementsAre("wall"));
    SpatialFilterNode& node = rig.GetNode<SpatialFilterNode>();
    EXPECT_FALSE(node.processor->IsSearching());

    for (const bool depthCulling : {false, true}) {
        node.settings.cullingSettings.useDepthCulling = depthCulling;
        rig.Settle();
        EXPECT_EQ(rig.Instance("cube").IsActive(), !depthCulling);
    }

    Box window = wall;
    window.objectId = "glass";
    PutBox(*model, window);
    rig.Refresh();
    rig.Settle();
    EXPECT_THAT(rig.ShownNames(), ElementsAre("cube", "wall"));
}

TEST_F(RenderedCullingTest, AHighlightedObjectShowsThroughADimmedWall) {
    const Vec3 onCube{0, 1, 20};
    const Vec3 besideCube{2, 1, 20};
    EXPECT_EQ(PixelAt(onCube), PixelAt(besideCube));

    rig.GetNode<MetadataFilterNode>().processor->SetHighlightFilter("Category", "Doors");
    rig.Settle();

    EXPECT_THAT(rig.ShownNames(), ElementsAre("cube", "wall"));
    EXPECT_NE(PixelAt(onCube), PixelAt(besideCube));
}

} // namespace
} // namespace Quarn
