/*
 * Drives the camera by mouse, keys, fingers and gizmo, and checks where it ends up, which tool is
 * active and which actions were dispatched. Input goes through `user`, the controllers turn it
 * into camera moves and actions, and the test store keeps both the resulting state and the list of
 * actions. The fixtures start at the home view, so most expected numbers derive from its look-at
 * point (7, 1.5, 7) and distance 10.495. Many gestures only lend a tool or last a little beyond
 * their input, so the waits in the tests matter as much as the input itself.
 */
#include "engine/physics/Physics.h"
#include "navigation/teleport/BezierCurve.h"
#include "navigation/tests/NavigationTest.h"
#include "support/base/Near.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

/// The share of the look-at distance that one unit of pan input moves on this screen, 1080 high: the rate is for a view
/// 720 high.
constexpr float k_PanShare = 0.016f * 720 / 1080;

using testing::ElementsAre;

// OwnScene has to be the first base: bases are built in the order they are listed, and
// NavigationTest builds its rig in the scene it is handed.
class OrbitNavigationTest : private OwnScene, public NavigationTest {
protected:
    OrbitNavigationTest() : NavigationTest(ownScene) { Start(); }

    // Takes a frame after the action, so that the camera is back before the test goes on.
    void Home() {
        Dispatch(ActionTypes::ResetHomeView);
        user.Step();
    }

    ToolType Tool() const { return store.state.toolState.activeTool; }
    const Vec2 k_Centre{960, 540};
};

TEST_F(OrbitNavigationTest, HomeFramesTheModelFromTheSouth) {
    // 10.495 back from (7, 1.5, 7) at a pitch of 20 degrees: y = 1.5 + 10.495 · sin 20 = 5.090 and
    // z = 7 - 10.495 · cos 20 = -2.862.
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
    EXPECT_TRUE(Near(Angles(), {20, 0}));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
}

TEST_F(OrbitNavigationTest, AWheelNotchZoomsWithTheZoomToolAndThenHandsTheOrbitToolBack) {
    user.MoveMouse(k_Centre);
    user.Wheel(1);
    // A notch takes 5 percent off the distance: 10.495 · 0.95 = 9.970.
    EXPECT_NEAR(Distance(), 9.970f, k_Tolerance);
    EXPECT_EQ(Tool(), ToolType::ZoomTool);

    // Brackets the moment of the return: the zoom tool is still lent after 0.1 s and is back by
    // 0.22 s.
    user.Wait(0.1);
    EXPECT_EQ(Tool(), ToolType::ZoomTool);
    user.Wait(0.12);
    EXPECT_EQ(Tool(), ToolType::OrbitTool);
    EXPECT_EQ(store.state.toolState.orbitType, OrbitType::OrbitAtPoint);
}

TEST_F(OrbitNavigationTest, AQuickZoomWhileSelectingHandsTheSelectToolBack) {
    SetTool(ToolType::SelectTool);
    user.MoveMouse(k_Centre);
    user.Wheel(-1);
    EXPECT_NEAR(Distance(), 10.495f * 1.05f, k_Tolerance);
    EXPECT_EQ(Tool(), ToolType::ZoomTool);
    user.Wait(0.25);
    EXPECT_EQ(Tool(), ToolType::SelectTool);
}

TEST_F(OrbitNavigationTest, RepeatedSideViewsAddUpAndOtherOptionsNeitherTurnNorGetLost) {
    Home();
    // Clicks, lets one frame pass and reads the yaw, so each expectation below builds on the turn
    // before it.
    const auto yawAfter = [this](const std::function<void()>& click) {
        click();
        user.Step();
        return Angles().y;
    };
    const auto right = [this] { gizmo.OnRightView(); };
    const auto left = [this] { gizmo.OnLeftView(); };
    EXPECT_NEAR(yawAfter(right), 90, 0.01);
    // Yaw 90 looks along +x, so the camera stands west of the look-at point and level with it: 7 -
    // 10.495 = -3.495.
    EXPECT_TRUE(Near(Position(), {-3.495f, 1.5f, 7}));
    EXPECT_NEAR(Angles().x, 0, 0.01);
    // A half turn may read as 180 or as -180, hence the absolute value.
    EXPECT_NEAR(std::abs(yawAfter(right)), 180, 0.01);
    EXPECT_NEAR(yawAfter(left), 90, 0.01);
    EXPECT_NEAR(yawAfter(left), 0, 0.01);

    // The copy still holds what the last click left in the record. Sending it back with another
    // option changed must not count as one more click on a side view.
    CameraOptionData options = store.state.cameraOptionData;
    options.enableJoysticks = true;
    const Vec3 before = Position();
    Dispatch(ActionTypes::SetJoystickOption, options);
    user.Step(5);
    EXPECT_TRUE(Near(Position(), before));
    EXPECT_NEAR(Angles().y, 0, 0.01);

    EXPECT_NEAR(yawAfter(left), -90, 0.01);
    // The click on the left view has changed the view without overwriting the joystick option set
    // before it.
    EXPECT_TRUE(store.state.cameraOptionData.enableJoysticks);
}

TEST_F(OrbitNavigationTest, TheTopViewLooksStraightDownAndAnOrbitEndsItOnce) {
    gizmo.OnTopView();
    user.Step();
    EXPECT_NEAR(Angles().x, 90, 0.01);
    // The camera keeps its distance and goes straight above the look-at point, to a height of
    // 11.995.
    EXPECT_TRUE(Near(Position(), {7, 1.5f + 10.495f, 7}));

    // Forgets the actions of the top view itself, so that the count below covers the two drags
    // alone. The first drag sets the view type back to Default; the second finds it there and
    // dispatches nothing.
    store.Clear();
    user.Drag(k_Centre, k_Centre + Vec2(50, 0));
    user.Drag(k_Centre, k_Centre + Vec2(50, 0));
    EXPECT_EQ(std::ranges::count(store.Actions(), ActionTypes::SetCameraOption), 1);
    EXPECT_EQ(store.state.cameraOptionData.cameraViewType, CameraViewType::Default);
}

TEST_F(OrbitNavigationTest, ALeftDragOrbitsAboutTheLookAtPointOnlyWhenItBeganOnTheModel) {
    // With this flag both routing callbacks answer false, so the drag must leave the camera at
    // home.
    pressesLandOnControls = true;
    user.Drag(k_Centre, k_Centre + Vec2(100, 0));
    user.Step(5);
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));

    pressesLandOnControls = false;
    user.Drag(k_Centre, k_Centre + Vec2(100, 0));
    user.Step(5);
    // 100 pixels turn the yaw by 20 degrees, a fifth of a degree each, and leave the pitch alone.
    EXPECT_TRUE(Near(Angles(), {20, 20}, 0.01f));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
    // Distance() alone would not show that the pivot stayed in place, so the camera is also
    // measured against the fixed point (7, 1.5, 7).
    EXPECT_NEAR(glm::distance(Position(), Vec3(7, 1.5f, 7)), 10.495f, k_Tolerance);
}

TEST_F(OrbitNavigationTest, PanAndZoomToolsMoveTheCameraAlongItsAxes) {
    SetTool(ToolType::PanTool);
    user.Drag(k_Centre, k_Centre + Vec2(100, 0));
    user.Step(10);
    // 100 pixels, a tenth of a unit each.
    EXPECT_TRUE(Near(Position(), {7 - 10 * k_PanShare * 10.495f, 5.090f, -2.862f}));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);

    SetTool(ToolType::ZoomTool);
    // Up by 20 pixels in eight steps, each of which zooms by 0.05 / 8 of the distance then.
    user.Drag(k_Centre, k_Centre + Vec2(0, 20));
    // The steps compound to about 9.982. A single step of 5 percent would give 9.970, which is
    // outside the tolerance.
    EXPECT_NEAR(Distance(), 10.495f * std::pow(1 - 0.05f / 8, 8.0f), k_Tolerance);
}

// Both buttons borrow something from the tool state: the right one changes the orbit type, the
// middle one the active tool. Each is given back within the 0.25 s wait after its drag.
TEST_F(OrbitNavigationTest, ARightDragLooksAroundAndAMiddleDragPansEachForAMoment) {
    user.Drag(k_Centre, k_Centre + Vec2(0, 50), MouseButton::Right);
    EXPECT_EQ(store.state.toolState.orbitType, OrbitType::WorldOrbit);
    user.Wait(0.25);
    EXPECT_EQ(store.state.toolState.orbitType, OrbitType::OrbitAtPoint);
    EXPECT_EQ(Tool(), ToolType::OrbitTool);
    // Turned in place: up by 10 degrees.
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
    EXPECT_NEAR(Angles().x, 10, 0.01);

    user.Drag(k_Centre, k_Centre + Vec2(100, 0), MouseButton::Middle);
    EXPECT_EQ(Tool(), ToolType::PanTool);
    user.Wait(0.25);
    EXPECT_EQ(Tool(), ToolType::OrbitTool);
    // The pan rate depends on the look-at distance, which looking around has not changed, so 100
    // pixels still move the camera by 1.12, to x = 5.880.
    EXPECT_NEAR(Position().x, 7 - 10 * k_PanShare * 10.495f, k_Tolerance);
}

// The keys nest: Alt pressed on top of Control lends zoom over pan, and each release returns to
// the tool that was active before that key.
TEST_F(OrbitNavigationTest, ModifierKeysLendThePanAndZoomToolsAndHandTheToolBack) {
    user.PressKey(Key::LeftControl);
    EXPECT_EQ(Tool(), ToolType::PanTool);
    user.PressKey(Key::LeftAlt);
    EXPECT_EQ(Tool(), ToolType::ZoomTool);
    user.ReleaseKey(Key::LeftAlt);
    EXPECT_EQ(Tool(), ToolType::PanTool);
    user.ReleaseKey(Key::LeftControl);
    EXPECT_EQ(Tool(), ToolType::OrbitTool);

    // A tool that is not handed back stays, and nothing of it is remembered afterwards.
    SetTool(ToolType::ZoomTool);
    user.HitKey(Key::LeftControl);
    EXPECT_EQ(Tool(), ToolType::ZoomTool);
    SetTool(ToolType::SelectTool);
    user.HitKey(Key::LeftAlt);
    EXPECT_EQ(Tool(), ToolType::SelectTool);
}

// An input's age decides its fate: at 0.1 s it is taken in each frame, at 0.5 s in one frame of
// three, and at 1.2 s in none. Over six frames the half-second-old input is therefore handled
// twice, although the other ages are asked about in the same frames.
TEST_F(OrbitNavigationTest, LateInputIsThinnedOutAndVeryLateInputDropped) {
    const double now = scene.Time().unscaledNow;
    int handled = 0;
    for (int frame = 0; frame < 6; ++frame) {
        handled += orbit.CheckTreatInput(scene.Time().unscaledNow - 0.5) ? 1 : 0;
        EXPECT_FALSE(orbit.CheckTreatInput(scene.Time().unscaledNow - 1.2));
        EXPECT_TRUE(orbit.CheckTreatInput(scene.Time().unscaledNow - 0.1));
        user.Step();
    }
    EXPECT_EQ(handled, 2);
    // The clock has to have moved, or the six rounds would not have been separate frames.
    EXPECT_GT(scene.Time().unscaledNow, now);

    // Through the input: a wheel notch half a second old zooms in one frame out of three.
    user.MoveMouse(k_Centre);
    int zooms = 0;
    for (int frame = 0; frame < 3; ++frame) {
        const float before = Distance();
        // The second argument makes the event half a second old on arrival.
        scene.System<Input>().Queue(WheelEvent{{0, 1}}, 0.5);
        user.Step();
        zooms += Distance() < before ? 1 : 0;
    }
    EXPECT_EQ(zooms, 1);
}

TEST_F(OrbitNavigationTest, TheKeysFlyAndALongFrameStopsTheFlight) {
    user.PressKey(Key::W);
    user.Step(20);
    const Vec3 flown = Position();
    EXPECT_GT(flown.z, -2.862f + 0.05f);
    user.ReleaseKey(Key::W);
    // Steps the scene directly with one frame of 1.5 s, where the driver would take many short
    // ones. After it the camera may drift no more than 0.01 in ten frames.
    scene.Step(1.5f);
    const Vec3 stopped = Position();
    user.Step(10);
    EXPECT_TRUE(Near(Position(), stopped, 0.01f));
}

TEST_F(OrbitNavigationTest, FocusSlidesTheViewSidewaysToTheSelectedObject) {
    // Nothing is selected yet, so the key must not move the camera.
    user.HitKey(Key::F);
    user.Step(20);
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));

    store.project.objectSelectionInfo.selectedObjects = {Handle<SceneObject>(rig.Instance("west wall"))};
    store.RaiseAll();
    user.HitKey(Key::F);
    user.Step(20);
    // The wall's middle, (2, 1.5, 7), is now straight ahead, and the camera has kept its turn.
    EXPECT_TRUE(Near(Angles(), {20, 0}, 0.01f));
    const Vec3 ahead = Normalized(Vec3(2, 1.5f, 7) - Position());
    EXPECT_TRUE(Near(ahead, camera.Owner().Forward()));
    // The wall's middle differs from the old look-at point only in x, 2 against 7, so the camera
    // slides 5 units west.
    EXPECT_NEAR(Position().x, 2, k_Tolerance);
}

TEST_F(OrbitNavigationTest, TheGizmoShowsTheWorldsAxesAsTheCameraSeesThem) {
    SceneObject& axes = scene.Create("Axes");
    auto& shown = scene.Create("Gizmo").Add<GizmoController>(GizmoController::Controls{.target = axes});
    gizmo.OnRightView();
    user.Step(3);
    // The axes carry the inverse of the camera's rotation, which keeps them aligned with the world
    // when seen from the camera.
    EXPECT_TRUE(Near(axes.Rotation(), glm::inverse(camera.Owner().Rotation())));
    EXPECT_EQ(axes.ChildCount(), 3);
    shown.HideGizmo();
    EXPECT_FALSE(axes.IsActive());
}

TEST_F(OrbitNavigationTest, ADoubleClickOnTheFloorGlidesToStandBeforeItAndLeavesNoColliders) {
    // One pixel serves both rounds, because each of them starts from Home(). The second round
    // would show whatever the first teleport had left behind.
    const Vec2 floor = ScreenPoint({7, 0, 7});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Home();
        user.DoubleClick(floor);
        EXPECT_TRUE(teleport.IsTeleporting());
        user.Wait(1);
        EXPECT_FALSE(teleport.IsTeleporting());
        // From the hit (7, 0, 7) the camera at home lies in the direction (0, 0.459, -0.889), and
        // the target is one unit up plus one unit along it: (7, 1.459, 6.111).
        EXPECT_TRUE(Near(Position(), {7, 1.459f, 6.111f}));
        EXPECT_EQ(scene.System<Physics>().ColliderCount(), 0U);
        // Ten more frames show that nothing pulls the camera away after it has arrived.
        user.Step(10);
        EXPECT_TRUE(Near(Position(), {7, 1.459f, 6.111f}));
        user.Wait(0.5);
    }
}

TEST_F(OrbitNavigationTest, TwoClicksFarApartDoNotTeleport) {
    user.Click(ScreenPoint({7, 0, 7}));
    user.Click(ScreenPoint({7, 0, 7}) + Vec2(150, 0));
    user.Step();
    EXPECT_FALSE(teleport.IsTeleporting());
    EXPECT_EQ(store.Last(ActionTypes::Teleport), nullptr);
}

TEST_F(OrbitNavigationTest, ADoubleClickOnNothingOrWithoutAPickerGoesNowhere) {
    // Screen y grows upward, so this pixel lies near the top edge, above the north wall, where
    // there is nothing to pick.
    user.DoubleClick({960, 1070});
    store.project.teleportPicker = nullptr;
    store.RaiseAll();
    // Keeps the clicks of the second attempt apart in time from those of the first.
    user.Wait(0.5);
    user.DoubleClick(ScreenPoint({7, 0, 7}));
    EXPECT_EQ(store.Last(ActionTypes::Teleport), nullptr);
}

TEST_F(OrbitNavigationTest, ATeleportInWalkModeEndsByAdvancingTheWalk) {
    // Counts the calls of Next(), the one step that the end of a teleport has to take in the walk
    // instruction.
    struct Steps final : IWalkInstructionUI {
        void Next() override { ++next; }
        void Back() override {}
        void Cancel() override {}
        void Reset(const Vec3&) override {}
        int next = 0;
    };
    auto steps = std::make_shared<Steps>();
    store.walk = {.walkEnabled = true, .instruction = steps};
    store.RaiseAll();
    user.DoubleClick(ScreenPoint({7, 0, 7}));
    user.Wait(1);
    EXPECT_NE(store.Last(ActionTypes::FinishTeleport), nullptr);
    EXPECT_EQ(steps->next, 1);
}

TEST_F(OrbitNavigationTest, ReturningToOrbitFromWalkKeepsTheCameraAndFromElsewhereGoesHome) {
    SetNavigationState(NavigationMode::Walk);
    user.Step();
    // Flies off the home position, so that the last check proves a real return and not a camera
    // that never moved.
    user.PressKey(Key::D);
    user.Step(10);
    user.ReleaseKey(Key::D);
    user.Step(10);
    store.Clear();
    SetNavigationState(NavigationMode::Orbit);
    user.Step(3);
    // The switch from walking leads to no further action, and so to no ResetHomeView.
    EXPECT_THAT(store.Actions(), ElementsAre(ActionTypes::SetNavigationState));

    SetNavigationState(NavigationMode::AR);
    SetNavigationState(NavigationMode::Orbit);
    user.Step(3);
    EXPECT_NE(store.Last(ActionTypes::ResetHomeView), nullptr);
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
}

TEST_F(OrbitNavigationTest, TheNavigationStateSwitchesInputsOff) {
    NavigationState state = store.state.navigationState;
    // Only orbiting and zooming are switched off; the drag and the wheel notch below must then
    // both be ignored.
    state.orbitEnabled = false;
    state.zoomEnabled = false;
    Dispatch(ActionTypes::SetNavigationState, state);
    user.Drag(k_Centre, k_Centre + Vec2(100, 0));
    user.MoveMouse(k_Centre);
    user.Wheel(1);
    user.Step(5);
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

/// Two fingers on a horizontal line through the middle of the screen.
class TwoFingerNavigationTest : private OwnScene, public NavigationTest {
protected:
    TwoFingerNavigationTest() : NavigationTest(ownScene) { Start(); }

    // Remembers where the fingers are, so that Widen() and Up() carry on from there.
    void Down(float left, float right) {
        m_Left = left;
        m_Right = right;
        user.FingerDown(1, {m_Left, 540});
        user.FingerDown(2, {m_Right, 540});
    }
    /// Moves each finger outward by half the change of the gap, one after the other.
    void Widen(float change) {
        // The fingers move in two separate events, so after the first of them the gap has changed
        // by only half of `change`.
        m_Left -= change / 2;
        m_Right += change / 2;
        user.FingerMove(1, {m_Left, 540});
        user.FingerMove(2, {m_Right, 540});
    }
    void Up() {
        user.FingerUp(1, {m_Left, 540});
        user.FingerUp(2, {m_Right, 540});
    }

private:
    float m_Left = 0;
    float m_Right = 0;
};

TEST_F(TwoFingerNavigationTest, APinchZoomsByItsShareOfTheScreenHeightAndOutwardTwice) {
    struct Case {
        float change;
        float distance;
    };
    // 108 pixels are a tenth of the height of 1080. Closing the fingers moves the camera away and
    // counts twice, 10.495 · 1.2 = 12.594; spreading them counts once, 10.495 · 0.9 = 9.446.
    for (const Case& pinch : {Case{-108, 12.594f}, Case{108, 9.446f}}) {
        SCOPED_TRACE(pinch.change);
        Dispatch(ActionTypes::ResetHomeView);
        Down(660, 1260);
        // The pinch starts once the gap has changed by 0.2 inch; its start gap is the gap then.
        Widen(-30);
        // At 96 dpi 0.2 inch is 19.2 pixels. The first finger changes the gap by 15 and the second
        // brings it to 30, so the pinch starts at a gap of 570 with the distance untouched.
        EXPECT_TRUE(orbit.IsPinchInProgress());
        EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
        Widen(pinch.change);
        EXPECT_NEAR(Distance(), pinch.distance, k_Tolerance);
        Up();
        user.Wait(0.3);
        EXPECT_FALSE(orbit.IsPinchInProgress());
    }
}

TEST_F(TwoFingerNavigationTest, AFingerNearTheEdgeStartsNoGesture) {
    // The left finger lands 5 pixels from the edge. It ends at 205, and the gap shrinks from 595
    // to 195, yet no pinch starts: the place where the finger went down decides.
    Down(5, 600);
    Widen(-200);
    Widen(-200);
    EXPECT_FALSE(orbit.IsPinchInProgress());
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
    Up();
}

TEST_F(TwoFingerNavigationTest, TwoFingersDraggedTogetherPanOnceTheyHaveMovedATenthOfAnInch) {
    // The gap stays at 300 pixels, so this cannot become a pinch. Each of the five steps is 20
    // pixels, more than the 9.6 that make a tenth of an inch, so the first step is enough to start
    // the drag.
    user.Swipe({{{800, 540}, {900, 540}}, {{1100, 540}, {1200, 540}}}, 5);
    user.Step(10);
    // The first 20 pixels start the drag; the other 80 pan, a tenth of a unit each.
    EXPECT_TRUE(Near(Position(), {7 - 8 * k_PanShare * 10.495f, 5.090f, -2.862f}));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
    user.Wait(0.3);
    EXPECT_FALSE(orbit.IsDragInProgress());
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

TEST_F(OrbitNavigationTest, TheTargetMarkerFollowsThePointerOverSurfacesAndCanTeleportThere) {
    user.MoveMouse(ScreenPoint({9, 0, 8}));
    EXPECT_TRUE(orbit.OnGetTeleportTarget(true, false));
    EXPECT_TRUE(Near(orbit.GetWalkReticlePosition(), {9, 0.001f, 8}, 0.01f));

    user.MoveMouse({960, 1070});
    EXPECT_FALSE(orbit.OnGetTeleportTarget(true, false));
    // A miss returns false and leaves the marker where it was last found.
    EXPECT_TRUE(Near(orbit.GetWalkReticlePosition(), {9, 0.001f, 8}, 0.01f));
    EXPECT_EQ(store.Last(ActionTypes::Teleport), nullptr);

    user.MoveMouse(ScreenPoint({9, 0, 8}));
    EXPECT_TRUE(orbit.OnGetTeleportTarget(false, true));
    // ASSERT and not EXPECT, because the next check dereferences the result.
    ASSERT_NE(store.Last(ActionTypes::Teleport), nullptr);
    // A unit up from the floor and a unit back toward the camera.
    EXPECT_TRUE(Near(store.Last(ActionTypes::Teleport)->As<Vec3>(), {8.8355f, 1.4186f, 7.1068f}));
}

// The start is not among the points: with 4 steps they lie at 1/4, 1/2, 3/4 and 1, so points[1] is
// the halfway point. There the two raised control points weigh 3/8 each, which gives a height of 2
// · 6/8 = 1.5.
TEST(BezierCurveTest, TheLineHasAPointForEachWholeStepAndEndsAtTheMarker) {
    const Vec3 p0{0, 0, 0};
    const Vec3 p3{4, 0, 0};
    const auto points = BezierCurve::Points(p0, p0 + Vec3(0, 2, 0), p3 + Vec3(0, 2, 0), p3, 4);
    ASSERT_EQ(points.size(), 4U);
    // Halfway: (1/8 + 3/8) · 2 high, in the middle.
    EXPECT_TRUE(Near(points[1], {2, 1.5f, 0}));
    EXPECT_TRUE(Near(points[3], p3));
    // A fraction of a step adds no point, so 2.5 gives two, and zero steps give an empty line.
    EXPECT_EQ(BezierCurve::Points(p0, p0, p3, p3, 2.5f).size(), 2U);
    EXPECT_TRUE(BezierCurve::Points(p0, p0, p3, p3, 0).empty());
}

} // namespace
} // namespace Quarn
