/*
 * Checks how a viewer steps through the points of a scene and how a point becomes camera settings.
 * The fixture holds one camera with a 1920 by 1080 target, which AddViewer gives to each viewer.
 * Order matters, as a viewer knows only the points that existed when it was added.
 */
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "streaming/import/poi/POI.h"
#include "streaming/import/poi/POIViewer.h"
#include "support/base/Near.h"

namespace Quarn {
namespace {

class PointsOfInterest : public testing::Test {
protected:
    PointsOfInterest() { camera.target = std::make_shared<RenderTarget>(1920, 1080); }

    POI& AddPoint(const std::string& label, float x) {
        POI& point = scene.Create(label).Add<POI>();
        point.Owner().SetPosition({x, 0, 0});
        point.label = label;
        point.aspect = 1;
        point.fov = 40;
        return point;
    }

    POIViewer& AddViewer() {
        POIViewer& viewer = scene.Create("Viewer").Add<POIViewer>();
        viewer.cameraToUse = camera;
        return viewer;
    }

    Scene scene;
    // Declared after scene, which has to exist to create it.
    Camera& camera = scene.Create("Camera").Add<Camera>();
};

TEST_F(PointsOfInterest, TheViewerGoesRoundThePointsItFound) {
    POIViewer& tooEarly = AddViewer();
    AddPoint("Hall", 1);
    AddPoint("Stairs", 2);
    AddPoint("Plan", 3).orthographic = true;
    POIViewer& viewer = AddViewer();
    tooEarly.NextPOI();
    tooEarly.PreviousPOI();
    viewer.ApplyCurrentPOI();
    EXPECT_EQ(camera.Owner().Position().x, 0);

    viewer.NextPOI();
    EXPECT_EQ(camera.Owner().Position().x, 1);
    EXPECT_EQ(camera.fieldOfView, 40);
    // A square picture on a 16:9 target takes 1080 / 1920 = 0.5625 of the width, leaving 0.21875
    // on each side.
    EXPECT_EQ(camera.viewport, Rect::FromSize({0.21875f, 0}, {0.5625f, 1}));

    // Goes back from the first point round to the last.
    viewer.PreviousPOI();
    EXPECT_TRUE(camera.orthographic);
    EXPECT_EQ(viewer.Owner().FindInChildren<Label>()->Text(), "Plan (Ortho)");
    viewer.TogglePreserveAspect();
    EXPECT_EQ(camera.viewport.Size(), Vec2(1));
}

TEST_F(PointsOfInterest, AnExplicitFrustumIsFramedOrWidened) {
    POI& point = AddPoint("Section", 0);
    point.aspect = 0;
    point.orthographic = true;
    point.right = 32;
    point.top = 9;
    point.far = 10;

    POIViewer::ApplyToCamera(point, camera, true);
    // A 32 by 9 frustum is twice as wide as the target, so it fills half the height, from 0.25 on.
    EXPECT_TRUE(Near(camera.viewport.min, {0, 0.25f}));
    EXPECT_TRUE(Near(camera.WorldToViewport({32, 9, 1}), {1, 1, 1}));

    POIViewer::ApplyToCamera(point, camera, false);
    // Unframed, the height grows from 9 to 18 around the middle, spanning -4.5 to 13.5, so 9 lands
    // at 13.5 / 18 = 0.75.
    EXPECT_TRUE(Near(camera.WorldToViewport({32, 9, 1}), {1, 0.75f, 1}));
}

} // namespace
} // namespace Quarn
