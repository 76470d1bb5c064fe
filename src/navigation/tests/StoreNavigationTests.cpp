/*
 * Runs the navigation controllers against the real store: input goes through `user`, the
 * controllers dispatch actions, the store updates its state, and the tests read that state
 * together with the camera. The constructor publishes the room, signs in and opens it, so a test
 * begins with the room built and the camera at home. The room and its bounds give the same home
 * view, and so the same expected numbers, as in OrbitNavigationTests.cpp.
 */
#include "app/state/tests/StoreFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneLoader.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/orbit/OrbitScene.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/tests/RoomModel.h"
#include "support/base/Near.h"
#include "support/engine/InputDriver.h"

namespace Quarn {
namespace {

/// The room served by the local services and opened through the real store, on a full HD screen at 96 dpi, stepped
/// 0.02 s at a time. Nothing covers the screen, so every press is on the model.
class StoreNavigationTest : public StoreFixture {
protected:
    // The members below are built before this body runs, so the camera and its controllers exist
    // by the time Launch() is called. Failures are reported with EXPECT, since the ASSERT macros
    // cannot return from a constructor.
    StoreNavigationTest() {
        TestProject& room = services.AddProject({.id = "Room", .members = {"ada"}});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        room.Publish();
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        RegisterGestureBindings(scene);

        Launch();
        SignIn();
        Open("Room");
        EXPECT_TRUE(WaitForProject("Room"));
        // The floor and the two walls make three instances.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 3 && store->stateData().toolbarsEnabled; }));
        user.Step(5);
    }

    // This override needs `orbit`, so it must not be called before this class's members are built;
    // a call from the base constructor would not reach it at all.
    void BeforeStart() override { hooks += store->Hooks().orbit.Attach(orbit); }

    float Distance() const { return camera.GetDistanceFromLookAt(); }
    Vec3 Position() const { return camera.Owner().Position(); }
    float Yaw() const { return AngleDifference(0, ToEuler(camera.Owner().Rotation()).y); }
    float Pitch() const { return AngleDifference(0, ToEuler(camera.Owner().Rotation()).x); }
    void Home() {
        Dispatcher::Dispatch(ActionTypes::ResetHomeView);
        user.Step();
    }

    FreeFlyCamera& camera = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    UITeleportController& teleport = rig.camera.Owner().Add<UITeleportController>(camera);
    GizmoController& gizmo = rig.camera.Owner().Add<GizmoController>();
    OrbitModeUIController& orbit = rig.camera.Owner().Add<OrbitModeUIController>(
        camera, &teleport, OrbitModeUIController::Controls{.gizmo = gizmo},
        OrbitModeUIController::PointerRouting{.isPressOnScene = [this] { return IsPressed(); },
                                              .isPointerOverScene = [] { return true; }});
    // Each frame of the driver updates the platform before it steps the scene, so waiting in a
    // test moves both on.
    InputDriver user{scene, [this] {
                         platform.Update();
                         scene.Step(0.02f);
                     }};

private:
    bool IsPressed() {
        InputDevices& devices = scene.System<Input>().Devices();
        return devices.FingerCount() > 0 || devices.Find("Mouse/Left")->IsPressed() ||
               devices.Find("Mouse/Right")->IsPressed() || devices.Find("Mouse/Middle")->IsPressed();
    }
};

TEST_F(StoreNavigationTest, HomeAWheelNotchAndTheSideViewsOfTheGizmo) {
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
    EXPECT_NEAR(Pitch(), 20, 0.01);
    EXPECT_NEAR(Distance(), 10.495f, 0.002);

    user.MoveMouse({960, 540});
    user.Wheel(1);
    // One notch takes off 5 percent: 10.495 · 0.95.
    EXPECT_NEAR(Distance(), 9.970f, 0.002);
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::ZoomTool);
    user.Wait(0.22);
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::OrbitTool);

    Home();
    std::vector<float> yaws;
    // The turns add up to 90, 180, 90 and 0 degrees. Absolute values are kept because a half turn
    // may read as 180 or -180.
    for (const bool right : {true, true, false, false}) {
        right ? gizmo.OnRightView() : gizmo.OnLeftView();
        user.Step();
        yaws.push_back(std::abs(Yaw()));
        if (yaws.size() == 1) {
            EXPECT_TRUE(Near(Position(), {-3.495f, 1.5f, 7}));
        }
    }
    EXPECT_NEAR(yaws[0], 90, 0.01);
    EXPECT_NEAR(yaws[1], 180, 0.01);
    EXPECT_NEAR(yaws[2], 90, 0.01);
    EXPECT_NEAR(yaws[3], 0, 0.01);

    // Sends back the store's own record with only the joystick option changed, which must not
    // repeat the last turn of the gizmo.
    CameraOptionData options = store->stateData().cameraOptionData;
    options.enableJoysticks = true;
    const Vec3 before = Position();
    Dispatcher::Dispatch(ActionTypes::SetJoystickOption, options);
    user.Step(5);
    EXPECT_TRUE(Near(Position(), before));
    gizmo.OnLeftView();
    user.Step();
    EXPECT_NEAR(Yaw(), -90, 0.01);
    EXPECT_TRUE(store->stateData().cameraOptionData.enableJoysticks);
}

TEST_F(StoreNavigationTest, APinchFromHomeAndADoubleClickOnTheFloorTwice) {
    user.FingerDown(1, {660, 540});
    user.FingerDown(2, {1260, 540});
    // The gap shrinks from 600 to 570, which starts the pinch, and then to 462. Those last 108
    // pixels are a tenth of the screen height and count twice when closing: 10.495 · 1.2 = 12.594.
    user.FingerMove(1, {675, 540});
    user.FingerMove(2, {1245, 540});
    user.FingerMove(1, {729, 540});
    user.FingerMove(2, {1191, 540});
    EXPECT_NEAR(Distance(), 12.594f, 0.002);
    user.FingerUp(1, {729, 540});
    user.FingerUp(2, {1191, 540});
    user.Wait(0.5);

    // The second round repeats the first from the same view, so a collider or a state left over
    // from one teleport would show in the next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Home();
        user.DoubleClick(Vec2(camera.camera().WorldToScreen({7, 0, 7})));
        user.Wait(1);
        EXPECT_TRUE(Near(Position(), {7, 1.459f, 6.111f}));
        EXPECT_EQ(scene.System<Physics>().ColliderCount(), 0U);
        user.Wait(0.5);
    }
}

TEST_F(StoreNavigationTest, BackToOrbitFromVRLoadsTheOrbitScene) {
    // Registered before the click, so that the scene is known by the time the change of mode asks
    // for it.
    RegisterOrbitScene(scene);
    NavigationState navigation = store->stateData().navigationState;
    navigation.navigationMode = NavigationMode::VR;
    // Ties each scene name to its mode.
    navigation.navigationModeInfos = std::vector<NavigationModeInfo>{{ModeScenes::k_Orbit, NavigationMode::Orbit},
                                                                     {ModeScenes::k_VR, NavigationMode::VR}};
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
    NavigationModeUIController& modes = scene.Create("Modes").Add<NavigationModeUIController>();
    user.Step();

    modes.OnOrbitButtonClicked();
    // The click is not expected to finish at once: loading the scene and changing the mode have
    // three frames.
    user.Step(3);
    EXPECT_TRUE(scene.System<SceneLoader>().IsLoaded(ModeScenes::k_Orbit));
    EXPECT_EQ(store->stateData().navigationState.navigationMode, NavigationMode::Orbit);
    // An exception that was caught and logged on the way would otherwise go unnoticed here.
    EXPECT_FALSE(log.Contains("Unhandled exception"));
}

} // namespace
} // namespace Quarn
