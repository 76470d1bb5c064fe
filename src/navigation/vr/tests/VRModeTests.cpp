/*
 * Runs the VR scene against a test XR runtime, in an offscreen engine, with one plain table test
 * for the controller names beside it. A test sets poses and inputs on the runtime, steps the user
 * so that frames pass, and reads the result from the rig's camera, the store's actions, the log or
 * the eye images. Order counts: state put in the store before Enter is raised by Enter, and
 * clearing the store before a step makes a later Last speak of what came after.
 */
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/interfaces/StoreHooks.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/xr/XRRig.h"
#include "engine/xr/XRSystem.h"
#include "navigation/tests/NavigationTest.h"
#include "navigation/vr/VRMode.h"
#include "navigation/vr/VRModeSetup.h"
#include "navigation/vr/VRRuntimeQuery.h"
#include "navigation/vr/VRScene.h"
#include "navigation/vr/VRTeleportRequests.h"
#include "navigation/vr/VRTeleporter.h"
#include "support/base/LogCapture.h"
#include "support/engine/Pixels.h"
#include "support/platform/ScopedEnvironment.h"
#include "support/platform/TestPlatform.h"
#include "support/xr/TestXRRuntime.h"

namespace Quarn {
namespace {

/// The engine comes first, for the headset draws with its context.
struct OffscreenEngine {
    OffscreenEngine() {
        TestXR::Runtime::Get().Reset();
        TestXR::Runtime::Select(false);
    }
    // Declared before the engine that takes it, so it is built first and destroyed last.
    TestPlatform platform;
    Engine engine{platform, {.size = {320, 240}, .offscreen = true}};
};

/// The room on screen, with the VR scene loaded over it and the test's headset in the middle of the room.
class VRModeTest : public OffscreenEngine, public NavigationTest {
protected:
    // Bases are built in the order they are listed, so the engine exists when NavigationTest takes
    // its scene, and outlives it.
    VRModeTest() : NavigationTest(engine.GetScene()) {
        runtime.interactionProfile = "/interaction_profiles/valve/index_controller";
        // This registers the builder and no more; it runs when a test loads the scene, and by then
        // the fixture's members exist.
        scene.System<SceneLoader>().Register("MorvaneVR", [this](SceneObject& root) {
            BuildVRScene(root, xr, {.screenCamera = &camera.camera(), .onStartFailed = [this] { ++failures; }});
        });
        Start();
    }
    // Unloads while the members are still there, since the scene holds a callback that counts into
    // one of them. Tests that have already left come through here as well.
    ~VRModeTest() override { scene.System<SceneLoader>().Unload("MorvaneVR"); }

    void Enter() {
        (void)scene.System<SceneLoader>().Load("MorvaneVR");
        user.Step(3);
        // ASSERT_NE returns from the function it stands in, which is why Enter has to return void.
        ASSERT_NE(Rig(), nullptr);
        // Tests that fill the store's state before Enter rely on this to send it to the scene just
        // loaded.
        store.RaiseAll();
        // Into the middle of the room, facing north.
        Rig()->MoveCameraToWorldLocation({7, 1.6f, 5});
        user.Step();
    }
    void Leave() {
        scene.System<SceneLoader>().Unload("MorvaneVR");
        user.Step();
    }
    XRRig* Rig() const { return scene.FindComponent<XRRig>(); }
    Vec3 HeadPosition() const { return Rig()->CameraObject().Position(); }

    // One runtime serves the whole process. OffscreenEngine resets it for each test, so the poses
    // and inputs of one test don't reach the next.
    TestXR::Runtime& runtime = TestXR::Runtime::Get();
    XRSystem& xr = scene.System<XRSystem>();
    StoreHooks hooks;
    int failures = 0;
};

TEST_F(VRModeTest, NamesTheControllersByTheirProfile) {
    LogCapture log;
    Enter();
    EXPECT_TRUE(log.Contains("Device name : /interaction_profiles/valve/index_controller"));
    EXPECT_TRUE(log.Contains("ViveIndex"));
    EXPECT_EQ(scene.FindComponent<VRMode>()->ControllerType(), VRControllerType::ViveIndex);
    EXPECT_FALSE(camera.Owner().IsActive()) << "the screen's camera rests while the headset shows the scene";
    EXPECT_EQ(Camera::Main(scene), &Rig()->GetCamera());
}

TEST(VRControllerTypeTest, ReadsTheMakerAndGenerationFromTheName) {
    // Full product names and profile paths both occur. The maker alone doesn't decide: "Oculus
    // Rift" is a touch controller, while "Oculus Rift S" and "Oculus Quest 2" are generic, as is
    // an empty name.
    const std::pair<const char*, VRControllerType> cases[] = {
        {"Oculus Quest 2", VRControllerType::Generic},
        {"Oculus Rift", VRControllerType::OculusTouch},
        {"Oculus Rift S", VRControllerType::Generic},
        {"Valve Index Controller", VRControllerType::ViveIndex},
        {"HTC Vive Cosmos", VRControllerType::ViveCosmos},
        {"/interaction_profiles/htc/vive_controller", VRControllerType::ViveWand},
        {"/interaction_profiles/oculus/touch_controller", VRControllerType::OculusTouch},
        {"/interaction_profiles/khr/simple_controller", VRControllerType::Generic},
        {"", VRControllerType::Generic},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(VRControllerTypeOf(name), type) << name;
}

TEST_F(VRModeTest, FliesAlongTheHandEverFaster) {
    Enter();
    // Pointing along the runtime's -Z, which is our +Z.
    runtime.rightHand.orientation = {1, 0, 0, 0};
    const Vec3 start = HeadPosition();
    runtime.inputs["/user/hand/right/input/a"] = 1;
    // The expected distance belongs to this number of steps. As the speed grows while the button
    // is held, it can't be scaled in proportion when the count changes.
    user.Step(101);
    runtime.inputs.clear();
    user.Step(2);
    const Vec3 moved = HeadPosition() - start;
    EXPECT_NEAR(moved.z, 3.98f, k_Tolerance);
    EXPECT_NEAR(moved.x, 0, k_Tolerance);
}

TEST_F(VRModeTest, TeleportsOnlyToWhereTheArcLands) {
    Enter();
    VRTeleporter& teleporter = *scene.FindComponent<VRTeleporter>();
    // Up at the sky: the arc falls far beyond the room.
    runtime.rightHand.orientation = glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0));
    // The squeeze is held through both halves of the test and keeps the teleporter on; the trigger
    // alone asks for the jump.
    runtime.inputs["/user/hand/right/input/squeeze"] = 1;
    user.Step(3);
    EXPECT_TRUE(teleporter.IsTeleporting());
    store.Clear();
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    user.Step(3);
    // Letting go is part of the check: neither the press nor the release may send a teleport while
    // the arc lands nowhere.
    runtime.inputs.erase("/user/hand/right/input/trigger");
    user.Step(2);
    EXPECT_EQ(store.Last(ActionTypes::Teleport), nullptr);

    // Down at the floor ahead.
    runtime.rightHand.orientation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));
    user.Step(3);
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    user.Step(3);
    const Payload* teleport = store.Last(ActionTypes::Teleport);
    ASSERT_NE(teleport, nullptr);
    const Vec3 target = teleport->As<Vec3>();
    EXPECT_NEAR(target.y, 0.001f, 0.01f);
    // Enter put the head at z 5, so a target beyond 5.5 lies more than half a unit ahead.
    EXPECT_GT(target.z, 5.5f);

    runtime.inputs.clear();
    user.Step(3);
    EXPECT_FALSE(teleporter.IsTeleporting());
}

TEST_F(VRModeTest, SelectsWhatTheRayPointsAtOnlyWhileSelecting) {
    // The picker used for teleporting serves for objects too, so that the ray can find the walls.
    // It is set before Enter, which raises it.
    store.project.objectPicker = store.project.teleportPicker;
    Enter();
    SetTool(ToolType::SelectTool);
    user.Step(2);
    // Level, at the north wall.
    runtime.rightHand.orientation = {1, 0, 0, 0};
    user.Step(2);
    store.Clear();
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    user.Step(2);
    // The selection is looked for after the whole click, press and release.
    runtime.inputs.clear();
    user.Step(2);
    const Payload* selected = store.Last(ActionTypes::SelectObjects);
    ASSERT_NE(selected, nullptr);
    const auto selection = selected->As<ObjectSelectionInfo>();
    ASSERT_NE(selection.CurrentSelectedObject(), nullptr);
    EXPECT_EQ(selection.CurrentSelectedObject()->Name(), "north wall");

    SetTool(ToolType::OrbitTool);
    user.Step(2);
    // Drops the selection made above, which Last would otherwise still find.
    store.Clear();
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    user.Step(2);
    EXPECT_EQ(store.Last(ActionTypes::SelectObjects), nullptr) << "nothing is left over from selecting";
}

TEST_F(VRModeTest, TheMeasureToolKeepsTheTargetWhenTheAnnotationToolIsHeardOff) {
    store.project.objectPicker = store.project.teleportPicker;
    Enter();
    // With the orbit tool chosen, a target in the scene can't come from the select tool.
    SetTool(ToolType::OrbitTool);
    store.state.VREnable = true;
    store.RaiseAll();
    // The first record of the tools has the measure tool on and the annotation tool off.
    ExternalToolStateData tools;
    tools.measureToolStateData.toolState = true;
    // Both tools travel in one record, so hearing that one is off must not undo what the other has
    // just switched on.
    UIStateManager::externalToolChanged.Raise(tools);
    runtime.rightHand.orientation = {1, 0, 0, 0};
    user.Step(2);
    const SceneObject* target = scene.FindObject("Selection Target");
    ASSERT_NE(target, nullptr) << "the target marks where the ray meets the model while the measure tool is on";
    store.Clear();
    runtime.inputs["/user/hand/right/input/trigger"] = 1;
    user.Step(2);
    EXPECT_EQ(store.Last(ActionTypes::SelectObjects), nullptr) << "the measure tool has the press";

    tools.measureToolStateData.toolState = false;
    UIStateManager::externalToolChanged.Raise(tools);
    user.Step(2);
    EXPECT_EQ(scene.FindObject("Selection Target"), nullptr);
}

TEST_F(VRModeTest, TheStoresTeleportPutsTheHeadAboveThePoint) {
    Enter();
    VRTeleportRequests& requests = scene.Create("Teleports").Add<VRTeleportRequests>(hooks);
    // The request is queued here and takes effect in the steps that follow. The point lies on the
    // floor, and the head keeps its height above it: {4, 0, 9} puts the head at {4, 1.6, 9}.
    requests.QueueTeleport({4, 0, 9});
    user.Step(2);
    EXPECT_NEAR(HeadPosition().x, 4, k_Tolerance);
    EXPECT_NEAR(HeadPosition().z, 9, k_Tolerance);
    EXPECT_NEAR(HeadPosition().y, 1.6f, k_Tolerance);
}

TEST_F(VRModeTest, LeavingTwiceGivesBackTheScreenCameraAndTheMouse) {
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    // The second round fails if the first left anything behind, such as a live session or a screen
    // camera that stayed off.
    for (int round = 0; round < 2; ++round) {
        Enter();
        EXPECT_FALSE(widgets.IsScreenInputEnabled());
        EXPECT_TRUE(widgets.IsRayInputEnabled());
        EXPECT_EQ(runtime.sessionsAlive, 1);
        Leave();
        EXPECT_TRUE(widgets.IsScreenInputEnabled());
        EXPECT_FALSE(widgets.IsRayInputEnabled());
        EXPECT_TRUE(camera.Owner().IsActive());
        EXPECT_EQ(runtime.sessionsAlive, 0);
        EXPECT_EQ(runtime.instancesAlive, 0);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(VRModeTest, WithoutAHeadsetItGivesUpAndGoesBack) {
    // Set before the scene loads. The test loads it directly because Enter insists on a rig and
    // moves it.
    runtime.headsetConnected = false;
    LogCapture log;
    (void)scene.System<SceneLoader>().Load("MorvaneVR");
    user.Step(3);
    EXPECT_TRUE(log.Contains("VR initialization failed!"));
    // Three frames have passed, and the failure is reported once, not once a frame.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(camera.Owner().IsActive());
    EXPECT_TRUE(scene.System<WidgetSystem>().IsScreenInputEnabled());
}

TEST_F(VRModeTest, AsksTheRuntimeWhatItIs) {
    // No VR scene is loaded here, so the query has to start the runtime and put it away by itself.
    const std::optional<XRRuntimeInfo> info = QueryXRRuntime(xr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->runtimeName, "Morvane test runtime");
    EXPECT_EQ(info->runtimeVersion, "0.1.2");
    EXPECT_FALSE(xr.IsInitialized()) << "asking leaves the runtime unloaded";
    // This variable tells the OpenXR loader which runtime to use; a file that doesn't exist leaves
    // it with none.
    ScopedEnvironment missing("XR_RUNTIME_JSON", "/nonexistent/runtime.json");
    EXPECT_FALSE(QueryXRRuntime(xr));
}

TEST_F(VRModeTest, TheLeftHandHoldsTheSideBarsUpToTheEyes) {
    ShellLayout& shell = ShellLayout::Build(scene);
    for (const auto& [slot, name] : {std::pair{ButtonSlot::Filters, "Filters"},
                                     {ButtonSlot::SceneOptions, "Scene"},
                                     {ButtonSlot::Orbit, "Orbit"},
                                     {ButtonSlot::Select, "Select"}})
        shell.AddButton(slot, Ui::BarButton(name, "filter_alt"));
    MarkControllerElements(shell);
    // Raised by Enter, together with the dialog below.
    store.state.toolbarsEnabled = true;
    store.state.activeDialog = DialogType::None;
    // The eye size is chosen before Enter, while no session is running.
    runtime.eyeWidth = 320;
    runtime.eyeHeight = 240;
    Enter();
    // The panels' ground, which nothing else in the room has.
    const auto barPixels = [&](const std::string& name) {
        // Gives the new hand pose time to reach the eye image.
        user.Step(3);
        const TestXR::EyeImage& eye = runtime.eyeImages.at(0);
        Image picture(eye.width, eye.height);
        for (int y = 0; y < eye.height; ++y)
            for (int x = 0; x < eye.width; ++x) {
                // Rows follow one another with four bytes to a pixel: in an image 320 wide, the
                // pixel at x 2, y 1 starts at byte (320 + 2) * 4 = 1288.
                const uint8_t* p = &eye.pixels[static_cast<size_t>((y * eye.width + x) * 4)];
                picture.At(x, y) = {p[0], p[1], p[2], p[3]};
            }
        KeepPicture(picture, name);
        return CountPixels(picture, Color::FromHex(0x181818), 3);
    };
    // Down at the side.
    runtime.leftHand = {{-0.3f, 0.8f, 0}, {1, 0, 0, 0}};
    const int lowered = barPixels("vr-hand-lowered");
    // Held up before the face, a little low, as one looks at a watch.
    runtime.leftHand = {{0, 1.42f, -0.3f}, {1, 0, 0, 0}};
    const int raised = barPixels("vr-hand-raised");
    EXPECT_GT(raised, 200) << "the bars are drawn on the hand";
    // A ratio allows for stray pixels of the same colour: with 201 counted when raised, up to 20
    // may remain when lowered.
    EXPECT_LT(lowered * 10, raised) << "and go where the hand goes";
}

} // namespace
} // namespace Quarn
