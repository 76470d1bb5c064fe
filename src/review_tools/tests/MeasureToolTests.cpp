#include "app/shell/input/OrphanUIController.h"
#include "app/state/tests/StoreFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineVisual.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "engine/xr/XRRig.h"
#include "engine/xr/XRSystem.h"
#include "review_tools/measure/DraggableButton.h"
#include "review_tools/measure/UIMeasureToolController.h"
#include "review_tools/measure/VRMeasureToolController.h"

namespace Quarn {
namespace {

TEST(MeasureAnchors, SnapToACornerWithinATenthAndMeasureInMetres) {
    const std::array<Vec3, 3> corners{Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)};
    EXPECT_EQ(DetectBestPointSelection(corners, {0.05f, 0, 0}), Vec3(0));
    EXPECT_EQ(DetectBestPointSelection(corners, {0.15f, 0, 0}), Vec3(0.15f, 0, 0));
    EXPECT_FLOAT_EQ(RawMeasure::GetDistanceBetweenAnchors({.position = Vec3(0)}, {.position = {1.234f, 0, 0}}), 1.234f);
    EXPECT_EQ(RawMeasure::GetAnchorOrigin({.type = AnchorType::Plane, .position = Vec3(3)}), Vec3(0));
}

/// A unit cube turned a quarter to the right and stretched to 3 by 1 by 4, seen from above: its top face runs from
/// (10, 1, 2) to (14, 1, 5), with opposite corners 5 m apart.
class MeasureToolTest : public StoreFixture {
protected:
    MeasureToolTest() {
        TestProject& block = services.AddProject({.id = "Block", .members = {"ada"}});
        block.Put("S", TestModels::CubeMesh("cube"));
        block.Put("S", TestModels::PlainMaterial("cube"));
        block.Put("S", TestModels::MeshObject("cube", "cube", "cube"));
        SyncObjectInstance instance = TestModels::Box{"Block", {10, 0, 5}, {3, 1, 4}, "Walls"}.Instance();
        instance.Transform.Rotation = FromEuler({0, 90, 0});
        block.Put("S", instance, SyncBoundingBox({10, 0, 2}, {14, 1, 5}));
        const TestModels::Box door{"Door", {-10, 0, 0}, Vec3(1), "Doors"};
        block.Put("S", door.Instance(), door.BoundingBox());
        block.Publish();
        Launch();
        tool = &scene.Create("Measure Tool").Add<UIMeasureToolController>(*store);
        SignIn();
        Open("Block");
        EXPECT_TRUE(WaitForProject("Block"));
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 2; }));
        rig.camera.Owner().SetPosition({12, 10, 3.5f});
        rig.camera.Owner().SetRotation(FromEuler({90, 0, 0}));
        MeasureToolStateData on;
        on.toolState = true;
        Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, on);
        Step();
    }

    Vec2 ScreenPointOf(const Vec3& point) const { return Vec2(rig.camera.WorldToScreen(point)); }
    void TapAt(const Vec3& point) {
        tool->Tap(ScreenPointOf(point));
        Step();
    }

    const Vec3 a{10, 1, 5};
    const Vec3 b{14, 1, 2};
    const Vec3 along = (b - a) / 5.0f;
    UIMeasureToolController* tool = nullptr;
};

TEST_F(MeasureToolTest, SnapsToTheCornersOfATurnedAndStretchedBoxAndFollowsTheDragPad) {
    // The pad and the reset button as the shell has them, worked by a real mouse and a real finger.
    Ui::Area("Catcher").Fill().With<OrphanUIController>().Build(canvas);
    Handle<DraggableButton> pad;
    Handle<Button> clear;
    Widget& padWidget = Ui::Element("Pad").Size(56).With<DraggableButton>().Bind(pad).Build(canvas);
    Widget& resetWidget = Ui::TextButton("Clear", "Clear points").Bind(clear).At(Anchor::BottomRight).Build(canvas);
    tool->SetDragPad(padWidget, *pad);
    tool->SetResetButton(resetWidget, *clear);
    Step();

    user.Click(ScreenPointOf(a + 0.05f * along));
    ASSERT_EQ(tool->Anchors().size(), 1);
    EXPECT_EQ(tool->Anchors()[0].position, a);
    user.Click(ScreenPointOf(b - 0.05f * along));
    ASSERT_EQ(tool->Anchors().size(), 2);
    EXPECT_EQ(tool->MeasureText(), "5.00 m");
    EXPECT_FALSE(tool->IsLineDotted());
    // The label runs along the line on screen, and reads from left to right.
    const Vec2 onScreen = glm::normalize(ScreenPointOf(b) - ScreenPointOf(a));
    const float angle = glm::radians(tool->LabelAngle());
    const Vec2 labelRight{std::cos(angle), std::sin(angle)};
    EXPECT_NEAR(std::abs(glm::dot(labelRight, onScreen)), 1, 1e-4f);
    EXPECT_GT(labelRight.x, 0);

    // Take point B by its cursor, and drag its pad so that the point lands 0.15 inside along the diagonal.
    user.Click(ScreenPointOf(b));
    ASSERT_EQ(tool->SelectedAnchor(), 1);
    Step();
    ASSERT_TRUE(user.IsShown("Pad"));
    const Vec2 from = user.CenterOf("Pad");
    EXPECT_NEAR(glm::distance(from, ScreenPointOf(b) - Vec2(0, tool->m_Offset)), 0, 1);
    const Vec2 to = ScreenPointOf(b - 0.15f * along) - Vec2(0, tool->m_Offset);
    user.FingerDown(1, from);
    for (int step = 1; step <= 8; ++step)
        user.FingerMove(1, glm::mix(from, to, step / 8.0f));
    EXPECT_TRUE(tool->IsLineDotted());
    EXPECT_EQ(tool->MeasureText(), "4.85 m");
    user.FingerUp(1, to);
    Step();
    EXPECT_FALSE(tool->IsLineDotted());
    EXPECT_EQ(tool->MeasureText(), "4.85 m");
    EXPECT_EQ(tool->Anchors()[0].position, a) << "the other point stays";

    user.Click("Clear");
    EXPECT_TRUE(tool->Anchors().empty());
    EXPECT_FALSE(tool->Cursor(1).IsActiveSelf());
    EXPECT_FALSE(user.IsShown("Pad"));
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
    Step();
    EXPECT_FALSE(user.IsShown("Clear")) << "the reset button goes with the tool";
}

TEST_F(MeasureToolTest, ATapOnTheSkyOrOnADimmedObjectPlacesNoPoint) {
    TapAt(a + 0.05f * along);
    tool->Reset();
    messages.lines.clear();
    TapAt({18, 0, 3.5f});
    EXPECT_TRUE(tool->Anchors().empty());
    EXPECT_THAT(messages.lines, testing::Contains(UIMeasureToolController::m_InstructionTapOnSurface));

    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Doors"});
    Step(3);
    messages.lines.clear();
    TapAt({12, 1, 3.5f});
    EXPECT_TRUE(tool->Anchors().empty());
    EXPECT_THAT(messages.lines, testing::Contains(UIMeasureToolController::m_InstructionTapOnSurface));

    // The misses left nothing behind: once the highlight is gone (a second choice of it) the next tap places the
    // first point.
    Dispatcher::Dispatch(ActionTypes::SetHighlightFilter, HighlightFilterInfo{"Category", "Doors"});
    Step(3);
    TapAt({12, 1, 3.5f});
    EXPECT_EQ(tool->Anchors().size(), 1);
    EXPECT_TRUE(tool->Cursor(0).IsActiveSelf());
    EXPECT_FALSE(tool->Cursor(1).IsActiveSelf());
}

TEST_F(MeasureToolTest, StartsAfreshWhenTurnedOffAndOn) {
    TapAt(a + 0.05f * along);
    TapAt(b - 0.05f * along);
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
    Step();
    EXPECT_TRUE(tool->Anchors().empty());
    EXPECT_FALSE(tool->Line().Owner().IsActiveSelf());
    tool->Tap(ScreenPointOf(a));
    EXPECT_TRUE(tool->Anchors().empty());
}

/// The same box in VR: the right hand points from above and behind, and its trigger and second button arrive as the
/// headset's inputs do.
class VRMeasureToolTest : public MeasureToolTest {
protected:
    VRMeasureToolTest() {
        vr = &tool->Owner().Add<VRMeasureToolController>(*tool, *store);
        xrRig = &scene.Create("XR Rig").Add<XRRig>(scene.System<XRSystem>());
        Dispatcher::Dispatch(ActionTypes::EnableVR, true);
        Step();
    }

    void Aim(const Vec3& target) {
        SceneObject& hand = xrRig->Hand(XRNode::RightHand);
        hand.SetPosition(target + Vec3(0, 2, -1));
        hand.SetRotation(LookRotation(target - hand.Position()));
        Step();
    }
    void Press(const char* control, float value) {
        scene.System<Input>().Queue(ExternalControlEvent{control, value});
        Step();
    }
    void Click(const char* control = ExternalControls::k_RightTrigger) {
        Press(control, 1);
        Press(control, 0);
    }

    VRMeasureToolController* vr = nullptr;
    XRRig* xrRig = nullptr;
};

TEST_F(VRMeasureToolTest, TheTriggerPlacesGrabsAndDragsThePointsAndTheOtherButtonTakesThemAway) {
    ASSERT_TRUE(vr->HasCursors());
    Aim(a + 0.05f * along);
    Click();
    ASSERT_EQ(tool->Anchors().size(), 1);
    EXPECT_EQ(vr->Cursor(0)->Position(), a);
    Aim(b - 0.05f * along);
    Click();
    ASSERT_EQ(tool->Anchors().size(), 2);
    EXPECT_EQ(tool->MeasureText(), "5.00 m");
    ASSERT_NE(vr->Sign(), nullptr);
    EXPECT_FALSE(tool->IsLabelShown()) << "in VR the distance stands in the world, not on the screen";
    const Vec3 onLine = vr->Sign()->Position() - a;
    EXPECT_NEAR(glm::length(glm::cross(onLine, along)), 0, 1e-3f);

    // The ray through B's handle takes it; with the trigger held the point follows the hand.
    Aim(b);
    EXPECT_EQ(tool->SelectedAnchor(), 1);
    Press(ExternalControls::k_RightTrigger, 1);
    EXPECT_TRUE(vr->IsDragging());
    Aim(b - 0.15f * along);
    Step();
    EXPECT_EQ(tool->MeasureText(), "4.85 m");
    // Passing A's handle while B is dragged leaves B selected.
    Aim(a + Vec3(0, 0.02f, 0));
    EXPECT_EQ(tool->SelectedAnchor(), 1);
    Aim(b - 0.15f * along);
    Press(ExternalControls::k_RightTrigger, 0);
    EXPECT_FALSE(vr->IsDragging());
    EXPECT_EQ(tool->MeasureText(), "4.85 m");
    EXPECT_EQ(tool->Anchors().size(), 2);

    Click(ExternalControls::k_RightSecondaryButton);
    EXPECT_TRUE(tool->Anchors().empty());
    EXPECT_EQ(vr->Sign(), nullptr);

    // Out of VR the screen's cursors are back, and a tap places a point again.
    Dispatcher::Dispatch(ActionTypes::EnableVR, false);
    Step();
    EXPECT_FALSE(vr->HasCursors());
    EXPECT_EQ(scene.FindObject("VR Measurement"), nullptr);
    TapAt(a + 0.05f * along);
    EXPECT_EQ(tool->Anchors().size(), 1);
    EXPECT_TRUE(tool->Cursor(0).IsActiveSelf());
}

} // namespace
} // namespace Quarn
