#include "annotations/AnnotationsManagerFactory.h"
#include "annotations/markers/Annotations3DUIController.h"
#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "annotations/ui/AnnotationUIController.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/tests/ShellFixture.h"
#include "app/state/AnnotationsUtils.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/widgets/controls/TextField.h"
#include "engine/xr/XRRig.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/tests/RoomModel.h"
#include "navigation/vr/VRAnchorController.h"
#include "navigation/vr/VRControllerWidget.h"
#include "navigation/vr/VRModeSetup.h"
#include "navigation/vr/tests/OrbitAndVRFan.h"
#include "support/xr/HeadsetContext.h"
#include "support/xr/TestXRRuntime.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// A cloud project of one room, opened on the real shell and store with the annotation tool and VR set up as the
/// viewer sets them up, and entered in VR with the test's headset in the middle of the room, facing the north wall.
/// One topic of ada's is seeded on that wall, its view 4 m before it.
class AnnotationsVR : public HeadsetContext, public ShellFixture {
protected:
    static constexpr const char* k_Project = "Room-id";
    /// On the north wall (z = 11), and where its view is seen from.
    inline static const Vec3 k_Seeded{5, 1.5f, 11};
    inline static const Vec3 k_SeededView{5, 1.6f, 7};

    void SetUp() override {
        TestProject& room =
            services.AddProject({.id = k_Project, .name = "Room", .host = HostKind::Cloud, .members = {"ada"}});
        room.SetOrganization({.Id = "Studio North", .Name = "Studio North"});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        room.Publish(clock->UtcNow() - 72h);
        services.annotations.Seed(
            {.serverId = std::string(AnnotationsUtils::k_CloudServerId),
             .projectId = k_Project,
             .authorId = "ada",
             .created = clock->UtcNow() - 2h,
             .worldPosition = {k_Seeded.x, k_Seeded.y, k_Seeded.z},
             .cameraPosition = {k_SeededView.x - k_Seeded.x, k_SeededView.y - k_Seeded.y, k_SeededView.z - k_Seeded.z},
             .comments = {{"ada", "Sill too high", clock->UtcNow() - 2h}}});

        BuildNavigationModes();
        Launch({1920, 1080});
        hooks += store->Hooks().annotations.Attach(annotations);
        list = AnnotationUIController::Build(shell, clock);
        panel = AnnotationPanelUIController::Build(shell, clock);
        markers = Annotations3DUIController::Build(rig.modelRoot, flyer, *panel);
        SetUpVRMode(scene.Create("Immersive"), store->Hooks(), *modes, rig.camera);
        NavigationState navigation = store->stateData().navigationState;
        navigation.navigationModeInfos = std::vector<NavigationModeInfo>{{ModeScenes::k_Orbit, NavigationMode::Orbit},
                                                                         {ModeScenes::k_VR, NavigationMode::VR}};
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
        SignIn();
        ClickRow("Room");
        ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled && rig.Built().size() == 3; }));
        ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.size() == 1; }));
        seeded = store->annotationData().topics[0]->Id;

        user.Click("Navigation Mode");
        user.Click("VR Mode");
        ASSERT_TRUE(StepUntil([&] {
            const VRAnchorController* anchors = scene.FindComponent<VRAnchorController>();
            return anchors && anchors->IsLoaded();
        }));
        Step(3);
        Rig()->MoveCameraToWorldLocation({7, 1.6f, 5});
        Step(2);

        // The tool is opened with the ray, from the button on the left hand.
        ASSERT_EQ(shell.FindButton(ButtonSlot::Annotations)->RootCanvas(), HandCanvas());
        PressAt(*shell.FindButton(ButtonSlot::Annotations));
        ASSERT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::On);
        ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 1; }));
        Step(3);
    }

    void BuildNavigationModes() { modes = &BuildOrbitAndVRFan(shell, rig.camera.Owner()); }

    XRRig* Rig() const { return scene.FindComponent<XRRig>(); }
    Canvas* HandCanvas() const {
        const VRControllerWidget* hand = scene.FindComponent<VRControllerWidget>();
        return hand ? &hand->GetCanvas() : nullptr;
    }
    /// Shown, before the eyes or on the hand.
    Widget& Named(std::string_view path) const {
        Widget* found = shell.Owner().Get<Canvas>().GetWidget().Find(path);
        if (!found && HandCanvas())
            found = HandCanvas()->GetWidget().Find(path);
        if (!found)
            throw MissingObjectError(std::string(path));
        return *found;
    }
    Vec3 Centre(const Widget& widget) const {
        return widget.Owner().PointToWorld(Vec3(widget.LocalRect().Center(), 0));
    }

    /// Points the right hand's ray at a point in the world.
    void Aim(const Vec3& world) {
        const XRRig& xrRig = *Rig();
        const Vec3 hand = xrRig.Hand(XRNode::RightHand).LocalPosition();
        const Quat rotation = LookRotation(Normalized(xrRig.CameraOffset().PointToLocal(world) - hand), k_Up);
        // The runtime's space is right-handed: z and the turns about x and y change sign.
        runtime.rightHand.position = {hand.x, hand.y, -hand.z};
        runtime.rightHand.orientation = glm::quat(rotation.w, -rotation.x, -rotation.y, rotation.z);
        Step(2);
    }
    void HoldTrigger(bool held) {
        if (held)
            runtime.inputs["/user/hand/right/input/trigger"] = 1;
        else
            runtime.inputs.erase("/user/hand/right/input/trigger");
        Step(3);
    }
    void PullTrigger() {
        HoldTrigger(true);
        HoldTrigger(false);
    }
    void PressAt(const Widget& widget) {
        Aim(Centre(widget));
        PullTrigger();
    }
    SceneObject* DraftMarker() const { return markers->Owner().FindDescendant("New Annotation"); }
    AnnotationUIData ToolData() const { return store->externalToolStateData().annotationUIData; }

    TestXR::Runtime& runtime = TestXR::Runtime::Get();
    FreeFlyCamera& flyer = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    NavigationModeUIController* modes = nullptr;
    AnnotationsManagerFactory annotations{platform.http, DelayThrough(scene.MainThread())};
    Handle<AnnotationUIController> list;
    Handle<AnnotationPanelUIController> panel;
    Handle<Annotations3DUIController> markers;
    std::int64_t seeded = 0;
};

TEST_F(AnnotationsVR, TheTriggerOnAWallStartsATopicThereAndAHeldTriggerCarriesItsMarker) {
    // The ray on the interface presses it and starts nothing.
    PressAt(*shell.FindButton(ButtonSlot::Annotations));
    PressAt(*shell.FindButton(ButtonSlot::Annotations));
    EXPECT_FALSE(panel->IsCreatingTopic());

    const Vec3 first{8, 1, 11};
    Aim(first);
    PullTrigger();
    ASSERT_TRUE(panel->IsCreatingTopic());
    ASSERT_NE(DraftMarker(), nullptr);
    EXPECT_TRUE(DraftMarker()->IsActive());
    EXPECT_LT(glm::distance(DraftMarker()->Position(), first), 0.05f);

    // Held on the marker, the trigger carries it along the ray, across the wall.
    Aim(DraftMarker()->PointToWorld(Vec3(0, 0.4f, 0)));
    HoldTrigger(true);
    const Vec3 second{9.5f, 2, 11};
    for (float t = 0.25f; t <= 1; t += 0.25f)
        Aim(glm::mix(first, second, t));
    HoldTrigger(false);
    EXPECT_TRUE(panel->IsCreatingTopic());
    EXPECT_LT(glm::distance(DraftMarker()->Position(), second), 0.05f);

    // The line takes the comment, and the ray presses Comment.
    PressAt(Named("Footer/Input"));
    user.Type("Socket missing");
    Step(2);
    PressAt(Named("Footer/Buttons/Send"));
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().topics.size() == 2; }));
    const auto put = services.calls.Received("PUT /api/servers/");
    ASSERT_EQ(put.size(), 1);
    const auto body = nlohmann::json::parse(put[0].request);
    EXPECT_EQ(body["InitialComment"], "Socket missing");
    EXPECT_EQ(body["SyncObjectId"], "north wall");
    // Stored in the marker root's space, which here is the world's.
    const auto& stored = body["WorldTransform"]["Position"];
    EXPECT_NEAR(stored["X"].get<float>(), second.x, 0.05f);
    EXPECT_NEAR(stored["Y"].get<float>(), second.y, 0.05f);
    EXPECT_NEAR(stored["Z"].get<float>(), second.z, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return markers->Markers().size() == 2; }));
}

TEST_F(AnnotationsVR, TheTriggerSelectsAMarkerAndASecondPullGoesToItsViewFacingIt) {
    // The head looks west, away from the marker, from the room's middle.
    Rig()->RotateAroundCameraUsingRigUp(-90);
    Step(2);
    const auto& marker = markers->Markers().at(seeded);
    ASSERT_TRUE(marker);
    Aim(marker->Owner().FindDescendant("Badge")->Position());
    PullTrigger();
    ASSERT_EQ(ToolData().selectedTopic, seeded);
    ASSERT_TRUE(panel->Owner().IsActive());
    EXPECT_TRUE(marker->IsSelected());
    PullTrigger();
    Step(5);

    const XRRig& xrRig = *Rig();
    const SceneObject& head = xrRig.CameraObject();
    EXPECT_LT(glm::distance(head.Position(), k_SeededView), 0.01f);
    // Upright, and turned about the head until it faces the marker.
    EXPECT_NEAR(glm::dot(xrRig.Owner().Up(), k_Up), 1, 1e-4f);
    Vec3 forward = head.Forward();
    forward.y = 0;
    EXPECT_GT(glm::dot(Normalized(forward), Normalized(Vec3(k_Seeded - k_SeededView) * Vec3(1, 0, 1))), 0.9999f);
}

TEST_F(AnnotationsVR, ThePanelStandsBesideTheBoardAndTakesRayClicks) {
    const auto& marker = markers->Markers().at(seeded);
    Aim(marker->Owner().FindDescendant("Badge")->Position());
    PullTrigger();
    ASSERT_TRUE(panel->Owner().IsActive());
    Step(3);

    // The panel is whole on its canvas in the world, which the ray reaches.
    Widget& widget = panel->GetWidget();
    const Canvas* canvas = widget.RootCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Space(), CanvasSpace::World);
    const Rect board = canvas->GetWidget().ScreenRect();
    const Rect rect = widget.ScreenRect();
    EXPECT_GE(rect.min.x, board.min.x);
    EXPECT_GE(rect.min.y, board.min.y);
    EXPECT_LE(rect.max.x, board.max.x);
    EXPECT_LE(rect.max.y, board.max.y);

    // Its menu opens with the ray, and Go to View moves the head there; Edit is refused in VR.
    PressAt(Named("Topic Header/Menu"));
    ASSERT_TRUE(panel->IsFlyoutOpen());
    PressAt(Named("Topic Menu/Edit"));
    EXPECT_EQ(StatusTexts().back(), "Exit VR mode to enable Edit.");
    ASSERT_TRUE(panel->IsFlyoutOpen());
    PressAt(Named("Topic Menu/Go To View"));
    Step(5);
    EXPECT_LT(glm::distance(Rig()->CameraObject().Position(), k_SeededView), 0.01f);

    // A reply is written and sent with the ray.
    PressAt(Named("Footer/Input"));
    user.Type("Lowered");
    Step(2);
    PressAt(Named("Footer/Buttons/Send"));
    ASSERT_TRUE(StepUntil([&] { return store->annotationData().comments.size() == 2; }));
    EXPECT_EQ(store->annotationData().comments[1]->Comment, "Lowered");
}

} // namespace
} // namespace Quarn
