#include "engine/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "navigation/tests/NavigationTest.h"
#include "support/base/Near.h"
#include "support/platform/TestPlatform.h"

namespace Quarn {
namespace {

struct OwnEngine {
    TestPlatform platform;
    Engine engine{platform, {.size = {1920, 1080}, .offscreen = true}};
};

/// The room drawn by the real renderer, off screen.
class NavigationPictureTest : private OwnEngine, public NavigationTest {
protected:
    NavigationPictureTest() : NavigationTest(engine.GetScene()) {
        scene.System<RenderSettings>().SetQualityIndex(0);
        Start();
    }

    /// Whether the model covers the pixel at which the camera shows a point: the model is near white, and the sky
    /// and the ground below the horizon are bluer or darker.
    bool ShowsModelAt(const Image& picture, const Vec3& point) const {
        const Vec2 screen = ScreenPoint(point);
        if (!Rect{{0, 0}, {picture.Width(), picture.Height()}}.Contains(screen))
            throw std::out_of_range(testing::PrintToString(point) + " is outside the picture");
        const Pixel pixel = picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return pixel.r > 170 && pixel.b - pixel.r < 20;
    }

    Image Picture() { return scene.System<Renderer>().CaptureFrame(); }
};

TEST_F(NavigationPictureTest, TheViewsShowTheRoomWhereTheCameraSaysItIs) {
    const Image home = Picture();
    EXPECT_TRUE(ShowsModelAt(home, {7, 0, 7}));
    EXPECT_TRUE(ShowsModelAt(home, {7, 1.5f, 11}));
    EXPECT_FALSE(ShowsModelAt(home, {13.5f, 0, 7}));
    EXPECT_FALSE(ShowsModelAt(home, {7, 6, 11}));

    // From the east, facing the front of the west wall.
    gizmo.OnLeftView();
    user.Step(3);
    const Image left = Picture();
    EXPECT_TRUE(ShowsModelAt(left, {2, 1.5f, 7}));
    EXPECT_FALSE(ShowsModelAt(left, {2, 4, 7}));

    Dispatch(ActionTypes::ResetHomeView);
    user.Step();
    user.DoubleClick(ScreenPoint({7, 0, 7}));
    user.Wait(1.1);
    const Image near = Picture();
    EXPECT_TRUE(ShowsModelAt(near, {7, 0, 9}));
    EXPECT_TRUE(ShowsModelAt(near, {7, 1, 11}));
}

} // namespace
} // namespace Quarn
