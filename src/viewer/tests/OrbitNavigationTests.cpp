#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Picture.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "support/base/Near.h"
#include "support/viewer/ViewerSession.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// A square of floor, 9 by 9, with its top at the ground, and a post at its middle.
void PutPlaza(TestServices& services) {
    TestProject& plaza = services.AddProject({.id = "plaza", .name = "Plaza", .host = HostKind::Cloud});
    for (int x = -4; x <= 4; ++x)
        for (int z = -4; z <= 4; ++z)
            plaza.PutBox("floor", fmt::format("tile {} {}", x, z),
                         Vec3(static_cast<float>(x), -0.5f, static_cast<float>(z)));
    plaza.PutBox("post", "post", {0, 0.5f, 0});
    plaza.Publish();
}

class OrbitNavigationTest : public testing::Test {
protected:
    void Open(IVec2 size = {1280, 720}) {
        PutPlaza(session.services);
        session.Start({.size = size});
        session.OpenProject("Plaza", 82);
        Settle();
    }

    /// Lets the home view and the easing come to rest.
    void Settle(int frames = 40) { session.Step(frames); }

    FreeFlyCamera& Rig() { return *session.GetScene().FindComponent<FreeFlyCamera>(); }
    Camera& ScreenCamera() { return Rig().camera(); }
    Vec2 ScreenCentre() { return ScreenCamera().PixelRect().Center(); }
    const ToolState& Tools() { return session.Store().stateData().toolState; }

    ViewerSession session;
};

bool SameColor(const Color& a, const Color& b) {
    return Near(Vec4(a.r, a.g, a.b, a.a), Vec4(b.r, b.g, b.b, b.a), 0.01f);
}

/// Notes the colours that a button shows while it is selected, frame by frame.
class ButtonWatch final : public Component {
public:
    explicit ButtonWatch(ToolButton& button) : m_Button(button) {}
    bool Saw(const Color& color) const {
        return std::ranges::any_of(m_Seen, [&](const Color& seen) { return SameColor(seen, color); });
    }

private:
    void OnLateUpdate() override {
        if (m_Button && m_Button->selected())
            m_Seen.push_back(m_Button->buttonRound().GetColor());
    }
    Handle<ToolButton> m_Button;
    std::vector<Color> m_Seen;
};

/// How many pixels of the widget's rectangle in the picture are mostly of one primary colour.
int PixelsOf(const Image& picture, const Rect& rect, int channel) {
    int count = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            const Pixel& pixel = picture.At(x, y);
            const int own = channel == 0 ? pixel.r : channel == 1 ? pixel.g : pixel.b;
            if (own > 150 && pixel.r + pixel.g + pixel.b - own < 150)
                ++count;
        }
    }
    return count;
}

TEST_F(OrbitNavigationTest, TheAxesBesideTheGizmoButtonTurnWithAnOrbit) {
    Open();
    ViewerDriver& user = session.User();
    ASSERT_TRUE(user.IsShown("Top Bar/Gizmo Axes"));
    SceneObject* axes = session.GetScene().FindObject("Axes");
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->ChildCount(), 3);
    EXPECT_TRUE(Near(axes->Rotation(), glm::inverse(ScreenCamera().Owner().Rotation())));
    const Quat turned = ScreenCamera().Owner().Rotation();
    user.Drag(ScreenCentre(), ScreenCentre() + Vec2(240, 0));
    Settle(10);
    EXPECT_FALSE(Near(ScreenCamera().Owner().Rotation(), turned));
    EXPECT_TRUE(Near(axes->Rotation(), glm::inverse(ScreenCamera().Owner().Rotation())));
    // The red, green and blue lines are drawn in the picture, and nowhere in the view of the model.
    const Rect place = user.Find("Top Bar/Gizmo Axes").ScreenRect();
    const Image seen = user.Capture();
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_GT(PixelsOf(seen, place, channel), 4) << "channel " << channel;
    const Rect view{ScreenCentre() - Vec2(300, 150), ScreenCentre() + Vec2(300, 150)};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(PixelsOf(seen, view, channel), 0) << "channel " << channel;
}

TEST_F(OrbitNavigationTest, TheInfoButtonShowsGesturesWhileTheDebugOptionsTrackThem) {
    Open();
    ViewerDriver& user = session.User();
    user.Hold("Info", 1.2);
    user.Click("Info Select/Debug");
    ASSERT_EQ(Tools().infoType, InfoType::Debug);
    user.Click("Info");
    user.Click("Debug Options/Gestures");
    ASSERT_TRUE(session.Store().debugStateData().debugOptionsData.gesturesTrackingEnabled);
    user.Click("Info");
    ToolButton& info = user.Get<ToolButton>("Info");
    const Color resting = info.buttonRound().GetColor();

    // Two fingers that move together pan, and the button turns yellow while they do; apart, they pinch, in red.
    ButtonWatch& watch = session.GetScene().Create("Watch").Add<ButtonWatch>(info);
    const Vec2 centre = ScreenCentre();
    user.Swipe({{centre - Vec2(60, 0), centre + Vec2(-60, 150)}, {centre + Vec2(60, 0), centre + Vec2(60, 150)}}, 10);
    EXPECT_TRUE(watch.Saw(Color{1, 0.92f, 0.016f, 1}));
    EXPECT_FALSE(watch.Saw(Color{1, 0, 0, 1}));
    user.Wait(0.5);
    EXPECT_FALSE(info.selected());
    EXPECT_TRUE(SameColor(info.buttonRound().GetColor(), resting));

    user.Pinch(centre, 80, 400, 10);
    EXPECT_TRUE(watch.Saw(Color{1, 0, 0, 1}));
}

TEST_F(OrbitNavigationTest, TheOrbitPickerKeepsTheOrbitTypeAndQuickToolsHandBackItsChoice) {
    Open();
    ViewerDriver& user = session.User();
    user.Click("Look Around");
    ASSERT_EQ(Tools().orbitType, OrbitType::WorldOrbit);

    user.Hold("Right Bar/Orbit", 1.2);
    ASSERT_EQ(session.Store().stateData().activeDialog, DialogType::OrbitSelect);
    user.Click("Orbit Select/Pan Choice");
    EXPECT_EQ(session.Store().stateData().activeDialog, DialogType::None);
    EXPECT_EQ(Tools().activeTool, ToolType::PanTool);
    EXPECT_EQ(Tools().orbitType, OrbitType::WorldOrbit);

    // A turn of the wheel borrows the zoom tool; what comes back first is the tool last chosen in the picker.
    std::vector<ToolType> tools;
    const Subscription watch = UIStateManager::stateChanged.Subscribe(
        [&tools](const UIStateData& state) { tools.push_back(state.toolState.activeTool); });
    user.MoveMouse(ScreenCentre());
    user.Wheel(1);
    user.Wait(0.5);
    ASSERT_GE(tools.size(), 3U);
    EXPECT_EQ(tools.front(), ToolType::ZoomTool);
    EXPECT_EQ(tools.end()[-2], ToolType::PanTool);
    EXPECT_EQ(tools.back(), ToolType::PanTool);
    EXPECT_EQ(Tools().activeTool, ToolType::PanTool);

    user.Hold("Right Bar/Orbit", 1.2);
    user.Click("Orbit Select/Orbit Choice");
    EXPECT_EQ(Tools().activeTool, ToolType::OrbitTool);
    EXPECT_EQ(Tools().orbitType, OrbitType::OrbitAtPoint);
}

/// How far the point of the model that was under the pointer moves on the screen, for each pixel that a pan drag moves
/// the pointer, at the look-at distances that the wheel gives.
class PanTracking : public OrbitNavigationTest, public testing::WithParamInterface<IVec2> {};

TEST_P(PanTracking, KeepsThePointUnderThePointerAtAnyDistance) {
    Open(GetParam());
    ViewerDriver& user = session.User();
    user.Hold("Right Bar/Orbit", 1.2);
    user.Click("Orbit Select/Pan Choice");
    ASSERT_EQ(Tools().activeTool, ToolType::PanTool);

    for (const float notches : {0.0f, 8.0f, -20.0f}) {
        user.MoveMouse(ScreenCentre());
        user.Wheel(notches);
        Settle();
        const float distance = Rig().GetDistanceFromLookAt();
        const Vec3 underPointer = ScreenCamera().Owner().Position() + ScreenCamera().Owner().Forward() * distance;
        const Vec2 from = ScreenCentre();
        const Vec2 drag{120, -80};
        user.Drag(from, from + drag);
        Settle();
        const Vec3 seen = ScreenCamera().WorldToScreen(underPointer);
        const Vec2 moved = Vec2(seen) - from;
        const float share = glm::dot(moved, drag) / glm::dot(drag, drag);
        RecordProperty(fmt::format("share at {:.1f}", distance), fmt::format("{:.3f}", share));
        EXPECT_NEAR(share, 1, 0.08) << "at a distance of " << distance;
        EXPECT_NEAR(glm::length(moved - drag * share), 0, 3) << "at a distance of " << distance;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanTracking, testing::Values(IVec2(1280, 720), IVec2(844, 390)));

} // namespace
} // namespace Quarn
