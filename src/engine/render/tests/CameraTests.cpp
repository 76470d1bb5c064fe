/*
 * Checks what a camera can do without a renderer: the conversions between world and screen, the
 * choice of the main camera, and requests that nobody can serve. The screen size is set by hand,
 * as there is no window to give one.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "support/base/Near.h"

namespace Quarn {
namespace {

class CameraWithoutRenderer : public testing::Test {
protected:
    CameraWithoutRenderer() { scene.System<RenderSettings>().screenSize = {200, 100}; }

    Scene scene;
    Camera& camera = scene.Create("Camera").Add<Camera>();
};

// The camera looks along +x, so the first point lies 10 ahead, 10 to the right and 5 up. At 90
// degrees and twice as wide as high, the view reaches 20 sideways and 10 upwards there, which
// gives 100 + 50 and 50 + 25 pixels. The scale of 7 must not matter.
TEST_F(CameraWithoutRenderer, ScreenPointsStartBottomLeftAndCarryTheViewDepth) {
    camera.fieldOfView = 90;
    camera.Owner().SetPose({1, 2, 3}, FromEuler({0, 90, 0}));
    camera.Owner().SetLocalScale(Vec3(7));

    EXPECT_TRUE(Near(camera.WorldToScreen({11, 7, -7}), {150, 75, 10}));
    EXPECT_LT(camera.WorldToScreen({0, 2, 3}).z, 0);
    EXPECT_TRUE(Near(camera.ScreenRay({100, 50}).origin, {1.1f, 2, 3}));
    EXPECT_TRUE(camera.GetFrustum().Overlaps(Bounds::Around({11, 2, 3}, Vec3(1))));
    EXPECT_FALSE(camera.GetFrustum().Overlaps(Bounds::Around({-9, 2, 3}, Vec3(1))));
}

TEST_F(CameraWithoutRenderer, RaysAndProjectionAgreeForEveryKindOfLens) {
    camera.Owner().SetPose({4, 5, -6}, FromEuler({20, -30, 5}));
    camera.viewport = {{0.25f, 0}, {0.75f, 0.8f}};
    // Lies inside the viewport, which covers x from 50 to 150 and y from 0 to 80.
    const Vec2 pixel(70, 61);
    const auto check = [&] {
        const Vec3 point = camera.ScreenRay(pixel).PointAt(25);
        const Vec3 onScreen = camera.WorldToScreen(point);
        EXPECT_TRUE(Near(Vec2(onScreen), pixel));
        EXPECT_TRUE(Near(camera.ScreenToWorld(onScreen), point));
    };

    check();
    camera.orthographic = true;
    check();
    // Bounds that are not centred, as for the eye of a headset.
    camera.customProjection = PerspectiveProjection({{-0.02f, -0.01f}, {0.1f, 0.07f}}, 0.1f, 100);
    check();
}

TEST_F(CameraWithoutRenderer, TheMainCameraIsTheNewestLiveOneWithoutATarget) {
    // Newer than the first camera, but passed over because it has a target.
    scene.Create("Mirror").Add<Camera>().target = std::make_shared<RenderTarget>(8, 8);
    EXPECT_EQ(Camera::Main(scene), &camera);

    Camera& headset = scene.Create("Headset").Add<Camera>();
    EXPECT_EQ(Camera::Main(scene), &headset);
    headset.Owner().DestroyNow();
    EXPECT_EQ(Camera::Main(scene), &camera);
    camera.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(CameraWithoutRenderer, RequestsFailRatherThanWaitForEver) {
    EXPECT_EQ(camera.RequestDepth(16)->status, DepthReadback::Status::Failed);
    EXPECT_FALSE(camera.RenderImage(16, 16));
}

} // namespace
} // namespace Quarn
