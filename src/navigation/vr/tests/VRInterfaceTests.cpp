/*
 * Plays a full trip into VR and back through the viewer's own interface, against a simulated
 * headset. The fixture builds the shell and the room, launches the viewer, wires VR up and waits
 * until the project is shown. The test then enters with mouse clicks, leaves with the right hand's
 * ray and trigger, and checks that the screen works as before. Headset input is written into the
 * runtime's table and takes effect as frames are stepped, so the helpers step some frames after
 * they change it.
 */
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/tests/StoreFixture.h"
#include "core/Errors.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/xr/XRRig.h"
#include "engine/xr/XRSystem.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/tests/RoomModel.h"
#include "navigation/vr/VRAnchorController.h"
#include "navigation/vr/VRControllerWidget.h"
#include "navigation/vr/VRModeSetup.h"
#include "navigation/vr/tests/OrbitAndVRFan.h"
#include "support/xr/HeadsetContext.h"
#include "support/xr/RayAim.h"
#include "support/xr/TestXRRuntime.h"

namespace Quarn {
namespace {

/// The room opened through the real store, with the shell's bars, the navigation modes' fan and VR set up as the
/// viewer sets them up, against the test's headset.
class VRInterfaceTest : public HeadsetContext, public StoreFixture {
protected:
    // The order matters: BuildShell sets modes, which SetUpVRMode dereferences, and the store's
    // hooks are taken after Launch.
    VRInterfaceTest() {
        TestProject& room = services.AddProject({.id = "Room", .members = {"ada"}});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        room.Publish();
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        RegisterGestureBindings(scene);
        BuildShell();

        Launch();
        hooks += store->Hooks().orbit.Attach(orbit);
        SetUpVRMode(scene.Create("Immersive"), store->Hooks(), *modes, rig.camera);
        // The current state is copied and just its list of modes replaced, so the rest of the
        // navigation state stays as launched.
        NavigationState navigation = store->stateData().navigationState;
        navigation.navigationModeInfos = std::vector<NavigationModeInfo>{{ModeScenes::k_Orbit, NavigationMode::Orbit},
                                                                         {ModeScenes::k_VR, NavigationMode::VR}};
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
        SignIn();
        Open("Room");
        EXPECT_TRUE(WaitForProject("Room"));
        // The room counts as open when three objects are built and the toolbars are on; the tests
        // click on the bars after that.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 3 && store->stateData().toolbarsEnabled; }));
    }

    void BuildShell() {
        modes = &BuildOrbitAndVRFan(shell, rig.camera.Owner());
        shell.AddButton(ButtonSlot::Filters, Ui::BarButton("Filters", "filter_alt"));
    }

    NavigationMode Mode() const { return store->stateData().navigationState.navigationMode; }
    // The rig is created with the VR scene, so null here means that the scene is not loaded.
    XRRig* Rig() const { return scene.FindComponent<XRRig>(); }
    Canvas* HandCanvas() const {
        const VRControllerWidget* hand = scene.FindComponent<VRControllerWidget>();
        return hand ? &hand->GetCanvas() : nullptr;
    }
    /// Before the eyes or on the hand.
    Widget& Named(std::string_view name) const {
        // Elements change canvas when VR starts and ends, so both are searched. A name found in
        // neither stops the test with that name instead of a null reference.
        Widget* found = shellCanvas.GetWidget().Find(name);
        if (!found && HandCanvas())
            found = HandCanvas()->GetWidget().Find(name);
        if (!found)
            throw MissingObjectError(std::string(name));
        return *found;
    }

    /// Points the right hand's ray at the middle of a widget in the world.
    void Aim(const Widget& target) {
        // Needs the VR scene to be loaded, since the rig is dereferenced.
        AimRightHand(runtime, *Rig(), target);
        user.Step(2);
    }
    void PullTrigger() {
        // Pressed for three frames, then released for three, so that a following pull counts as a
        // new press.
        runtime.inputs["/user/hand/right/input/trigger"] = 1;
        user.Step(3);
        runtime.inputs.erase("/user/hand/right/input/trigger");
        user.Step(3);
    }

    TestXR::Runtime& runtime = TestXR::Runtime::Get();
    // Members are initialized in the order written here, before the constructor's body runs; orbit
    // needs the camera, teleport and gizmo declared above it.
    ShellLayout& shell = ShellLayout::Build(scene);
    Canvas& shellCanvas = shell.Owner().Get<Canvas>();
    FreeFlyCamera& camera = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    UITeleportController& teleport = rig.camera.Owner().Add<UITeleportController>(camera);
    GizmoController& gizmo = rig.camera.Owner().Add<GizmoController>();
    OrbitModeUIController& orbit = rig.camera.Owner().Add<OrbitModeUIController>(
        camera, &teleport, OrbitModeUIController::Controls{.gizmo = gizmo});
    NavigationModeUIController* modes = nullptr;
};

TEST_F(VRInterfaceTest, TheRightHandsRayLeavesThroughTheOrbitButtonAndTheMouseWorksAfter) {
    Widget& leftBar = Named("Left Bar");
    // Noted before VR moves the bar, to check in each round that it came back to the same parent.
    SceneObject* barParent = leftBar.Owner().Parent();
    // The second round shows that leaving VR cleaned up enough to enter it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        user.Click("Navigation Mode");
        user.Click("VR Mode");
        // Loading the anchors is the last step of VRMode::Load, so the session has started and the
        // controller models are chosen by then.
        ASSERT_TRUE(StepUntil([&] {
            const VRAnchorController* anchors = scene.FindComponent<VRAnchorController>();
            return anchors && anchors->IsLoaded();
        }));
        EXPECT_EQ(Mode(), NavigationMode::VR);
        ASSERT_NE(HandCanvas(), nullptr);
        EXPECT_EQ(leftBar.RootCanvas(), HandCanvas()) << "the side bars ride on the left hand";
        EXPECT_EQ(Named("Top Bar").RootCanvas(), &shellCanvas) << "the top bar stays before the eyes";
        EXPECT_EQ(shellCanvas.Space(), CanvasSpace::World);

        // The navigation button before the eyes opens the fan on the left hand, whose Orbit button leaves VR.
        Aim(Named("Navigation Mode"));
        PullTrigger();
        ASSERT_EQ(store->stateData().activeDialog, DialogType::NavigationMode);
        Widget& orbitButton = Named("Orbit Mode");
        ASSERT_TRUE(orbitButton.IsShown());
        EXPECT_EQ(orbitButton.RootCanvas(), HandCanvas());
        Aim(orbitButton);
        PullTrigger();
        // The rig goes with the VR scene, so its absence tells that the scene was unloaded; the
        // steps after it give the screen mode a few frames to settle.
        ASSERT_TRUE(StepUntil([&] { return Rig() == nullptr; }));
        user.Step(3);

        EXPECT_EQ(Mode(), NavigationMode::Orbit);
        // Both counts at zero show that the session and the runtime instance were released,
        // including an instance that QueryXRRuntime opened for its question.
        EXPECT_EQ(runtime.sessionsAlive, 0);
        EXPECT_EQ(runtime.instancesAlive, 0);
        EXPECT_EQ(shellCanvas.Space(), CanvasSpace::Screen);
        EXPECT_EQ(leftBar.Owner().Parent(), barParent) << "the bar is back in its place";
        EXPECT_TRUE(rig.camera.Owner().IsActive());
        EXPECT_TRUE(widgets.IsScreenInputEnabled());
        EXPECT_FALSE(widgets.IsRayInputEnabled());

        // The mouse works the screen again.
        user.Click("Navigation Mode");
        EXPECT_EQ(store->stateData().activeDialog, DialogType::NavigationMode);
        // The second click closes the fan again, so that the first click of the next round opens
        // it.
        user.Click("Navigation Mode");
        EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    }
}

} // namespace
} // namespace Quarn
