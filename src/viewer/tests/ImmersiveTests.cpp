/*
 * Takes the viewer from orbit navigation into VR or AR and back, and checks that nothing of the
 * immersive mode stays behind. The fixture opens a floor of tiles against a simulated headset.
 * Tests write hand poses and inputs into that runtime, then step the session so that the viewer
 * reads them. Results are read from the store, which holds mode and dialogs, and from the scene,
 * where objects must appear or vanish.
 */
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/xr/XRRig.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/vr/VRAnchorController.h"
#include "navigation/vr/VRControllerWidget.h"
#include "support/base/Near.h"
#include "support/engine/Pixels.h"
#include "support/viewer/ViewerSession.h"
#include "support/xr/RayAim.h"
#include "support/xr/TestXRRuntime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// The viewer, against the test's headset, with a plaza of 9 by 9 open.
class ImmersiveTest : public testing::Test {
protected:
    ImmersiveTest() {
        // The runtime is reached through a static accessor and outlives a single test, so state
        // from an earlier one is cleared before the session starts.
        runtime.Reset();
        TestXR::Runtime::Select(false);
        runtime.interactionProfile = "/interaction_profiles/valve/index_controller";
        TestProject& plaza = session.services.AddProject({.id = "plaza", .name = "Plaza", .host = HostKind::Cloud});
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z)
                plaza.PutBox("floor", fmt::format("tile {} {}", x, z),
                             Vec3(static_cast<float>(x), -0.5f, static_cast<float>(z)));
        plaza.Publish();
        session.Start();
        // The count to wait for is 9 times 9: x and z each run from -4 to 4.
        session.OpenProject("Plaza", 81);
        session.Step(40);
    }

    Scene& GetScene() { return session.GetScene(); }
    // Inactive objects are searched too, so the rig is also found while another camera has taken
    // over.
    FreeFlyCamera& Rig() { return *GetScene().FindComponent<FreeFlyCamera>(Inactive::Include); }
    // Null while no rig is in the scene, which the teleport test uses as the sign that VR has
    // ended. Aim dereferences it, so call that only in VR.
    XRRig* Headset() { return GetScene().FindComponent<XRRig>(); }
    NavigationMode Mode() { return session.Store().stateData().navigationState.navigationMode; }
    bool GizmoShown() { return GetScene().FindObject("Gizmo Axes") != nullptr; }

    /// Before the eyes or on the left hand.
    Widget& Named(std::string_view name) {
        // The shell's canvas is searched first and the hand's only if that finds nothing, so a
        // name present on both gives the shell's widget. A missing name throws, since a reference
        // cannot be null.
        Widget* found = GetScene().FindComponent<ShellLayout>()->Owner().Get<Canvas>().GetWidget().Find(name);
        if (const VRControllerWidget* hand = GetScene().FindComponent<VRControllerWidget>(); !found && hand)
            found = hand->GetCanvas().GetWidget().Find(name);
        if (!found)
            throw MissingObjectError(std::string(name));
        return *found;
    }
    /// Points the right hand's ray at the middle of a widget in the world.
    void Aim(const Widget& target) {
        AimRightHand(runtime, *Headset(), target);
        session.Step(2);
    }
    // Presses one input for some frames, then releases it and steps on so that the release is
    // noticed too. Other inputs keep their values, so a squeeze can stay held around a trigger
    // pull.
    void Hold(const char* input, int frames) {
        runtime.inputs[input] = 1;
        session.Step(frames);
        runtime.inputs.erase(input);
        session.Step(3);
    }

    TestXR::Runtime& runtime = TestXR::Runtime::Get();
    ViewerSession session;
};

TEST_F(ImmersiveTest, ATeleportInVRLeavesOrbitsHomeViewAsItWas) {
    ViewerDriver& user = session.User();
    ASSERT_TRUE(GizmoShown());
    KeepPicture(user.Capture(), "vr-orbit-home-before");
    user.Click("Navigation Mode");
    user.Click("VR Mode");
    ASSERT_TRUE(session.StepUntil([&] {
        const VRAnchorController* anchors = GetScene().FindComponent<VRAnchorController>();
        // The component can exist before it has finished loading, so both are awaited.
        return anchors && anchors->IsLoaded();
    }));
    ASSERT_EQ(Mode(), NavigationMode::VR);
    EXPECT_FALSE(GizmoShown()) << "VR has no gizmo";

    // An arc down at the floor, and the trigger: the store takes the teleport, and the rig goes there.
    std::optional<Vec3> teleported;
    // The target is noted as it passes, and a later state without one does not wipe it. The
    // subscription has to stay in scope while the teleport runs.
    const Subscription watch = UIStateManager::projectStateChanged.Subscribe([&](const UIProjectStateData& project) {
        if (project.teleportTarget)
            teleported = project.teleportTarget;
    });
    // The headset starts where the screen's camera stood, high above the plaza and south of it, and an arc ends at
    // the rig's floor: over the plaza first, flying along the hand.
    runtime.rightHand.orientation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0));
    runtime.inputs["/user/hand/right/input/a"] = 1;
    // The outermost tiles are centred at z = -4, so beyond -3 the head is well over the floor.
    ASSERT_TRUE(session.StepUntil([&] { return Headset()->GetCamera().Owner().Position().z > -3; }));
    runtime.inputs.clear();
    session.Step(3);
    runtime.rightHand.orientation = glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0));
    runtime.inputs["/user/hand/right/input/squeeze"] = 1;
    session.Step(3);
    // The squeeze set above is still held during this pull; clearing the inputs afterwards lets it
    // go.
    Hold("/user/hand/right/input/trigger", 3);
    runtime.inputs.clear();
    session.Step(3);
    ASSERT_TRUE(teleported.has_value());
    session.Step(30);
    KeepPicture(user.Capture(), "vr-after-teleport");

    // Back through the navigation button before the eyes and the fan's orbit button on the left hand.
    Aim(Named("Navigation Mode"));
    Hold("/user/hand/right/input/trigger", 3);
    ASSERT_EQ(session.Store().stateData().activeDialog, DialogType::NavigationMode);
    Aim(Named("Orbit Mode"));
    Hold("/user/hand/right/input/trigger", 3);
    ASSERT_TRUE(session.StepUntil([&] { return Headset() == nullptr; }));
    user.Wait(2);

    EXPECT_EQ(Mode(), NavigationMode::Orbit);
    ASSERT_EQ(Camera::Main(GetScene()), &Rig().camera());
    EXPECT_FALSE(GetScene().FindComponent<UITeleportController>()->IsTeleporting());
    EXPECT_EQ(GetScene().FindObject("Teleport Indicator"), nullptr);
    const CameraTransformInfo home = session.Store().projectStateData().cameraTransformInfo;
    EXPECT_TRUE(Near(Rig().Owner().Position(), home.position, 0.05f));
    // Being near home proves little if the teleport ended there too, so the rig must also be away
    // from the target.
    EXPECT_FALSE(Near(Rig().Owner().Position(), *teleported, 1.0f));
    EXPECT_TRUE(GizmoShown());
    KeepPicture(user.Capture(), "vr-back-in-orbit");
}

TEST_F(ImmersiveTest, LeavingARTakesThePlacementRulesAlongAndTheInstructionsStepAsideForDialogs) {
    ViewerDriver& user = session.User();
    user.Click("Navigation Mode");
    user.Click("AR Mode");
    user.Click("Table Top Card/Table Top");
    ASSERT_TRUE(session.StepUntil([&] { return GetScene().FindObject("Placement Rule") != nullptr; }));
    // Found even when inactive, because the same object is checked again after the dialog has
    // hidden it.
    SceneObject* instructions = GetScene().FindObject("AR Instructions", Inactive::Include);
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->IsActive());

    user.Click("Navigation Mode");
    ASSERT_EQ(session.Store().stateData().activeDialog, DialogType::NavigationMode);
    EXPECT_FALSE(instructions->IsActive());
    user.Click("Orbit Mode");
    session.Step(10);
    ASSERT_EQ(Mode(), NavigationMode::Orbit);
    // Including inactive objects makes this stricter: a rule that was only hidden would fail.
    EXPECT_EQ(GetScene().FindObject("Placement Rule", Inactive::Include), nullptr);
}

} // namespace
} // namespace Quarn
