/*
 * Takes the table-top flow from the card to a placed model and checks where the model lands, how a
 * drag and a pinch change it, and what cancelling and leaving AR restore. The fixture tests share
 * one path: choose the card, aim the device at the table, click the middle of the screen. The two
 * scale tests need neither scene nor store and check only how values are rounded to a scale.
 */
#include "navigation/ar/ARScaleRadialUIController.h"
#include "navigation/ar/tests/ARFixture.h"

namespace Quarn {
namespace {

/// The device stands back from the table and looks at the north wall.
class TableTopTest : public ARFixture {
protected:
    /// Chooses the table-top card and waits until the flow looks for a surface.
    void ChooseTableTop() {
        // A failed ASSERT in here ends this helper only; the calling test runs on.
        cards->OnCardClicked(ARMode::TableTop);
        user.Step(15);
        ASSERT_EQ(tableTop->CurrentStep(), TableTopInstructionUI::FindTheFloor);
    }
};

TEST_F(TableTopTest, PlacesTheModelSmallOnTheTable) {
    ChooseTableTop();
    EXPECT_TRUE(store->arStateData().arEnabled);
    EXPECT_EQ(store->arStateData().instructionUIState, InstructionUIState::Started);
    EXPECT_TRUE(sessionCamera.IsEnabled());

    // From the default eye at height 1.5 this is a level look, which meets the wall. The next aim
    // drops 0.75 over a distance of 2 and meets the table top.
    LookAt({0, 1.5f, 3});
    EXPECT_FALSE(OkUsable()) << "the wall is no table";
    LookAt({0, 0.75f, 1});
    EXPECT_TRUE(OkUsable());
    EXPECT_TRUE(store->arStateData().placementStateData.validTarget);

    // The middle of the 1920 by 1080 screen, where the aimed point is seen. The click confirms the
    // surface in place of OK.
    user.Click({960, 540});
    user.Step(3);
    EXPECT_EQ(tableTop->CurrentStep(), TableTopInstructionUI::ConfirmPlacement);
    EXPECT_NEAR(placementRoot.LocalScale().x, 0.01f, 1e-6f);
    // At 1 : 100 this corner is (0.12, 0.03, 0.11) from the root, which puts the root at (-0.07,
    // 0.75, 0.93) and the model's floor point (7, 0, 7) at the aimed (0, 0.75, 1).
    const Vec3 corner = rig.modelRoot.PointToWorld({12, 3, 11});
    EXPECT_NEAR(corner.x, 0.05f, k_Tolerance);
    EXPECT_NEAR(corner.y, 0.78f, k_Tolerance);
    EXPECT_NEAR(corner.z, 1.04f, k_Tolerance);
}

TEST_F(TableTopTest, TurnsWithADragAndCancelPutsItBack) {
    ChooseTableTop();
    LookAt({0, 0.75f, 1});
    user.Click({960, 540});
    user.Step(3);
    // An inch to the right turns the model a hundred degrees to the left.
    user.Drag({900, 300}, {996, 300});
    user.Step(2);
    EXPECT_NEAR(Yaw(), -100, 0.5f);

    Dispatcher::Dispatch(ActionTypes::Cancel, true);
    user.Step(3);
    EXPECT_NEAR(Yaw(), 0, 0.01f);
    EXPECT_EQ(ScaleText(), "1 : 100");
    EXPECT_FALSE(store->stateData().operationCancelled) << "the flow acknowledges the cancel";
}

TEST_F(TableTopTest, SpreadingTwoFingersGrowsTheModelAScaleAtATime) {
    ChooseTableTop();
    LookAt({0, 0.75f, 1});
    user.Click({960, 540});
    user.Step(3);
    // Twice the gap: half of 1 : 100.
    user.FingerDown(0, {860, 500});
    user.FingerDown(1, {1060, 500});
    user.Step(2);
    // The gap grows from 200 to 400 pixels around a middle that stays at x = 960. The fingers lift
    // where the last move left them, so lifting adds nothing to the pinch.
    for (int step = 1; step <= 10; ++step) {
        user.FingerMove(0, {860 - 10.0f * step, 500});
        user.FingerMove(1, {1060 + 10.0f * step, 500});
        user.Step();
    }
    user.FingerUp(0, {760, 500});
    user.FingerUp(1, {1160, 500});
    user.Step(2);
    EXPECT_EQ(ScaleText(), "1 : 50");
    EXPECT_NEAR(placementRoot.LocalScale().x, 0.02f, 1e-6f);
}

TEST(ARScaleTest, APinchTakesTheNearestScaleAndTheSmallerOfTwo) {
    // 7.5 and 75 are the ties and go to the smaller number; 9000 and 0.2 lie beyond the ends and
    // take the last and the first scale.
    const std::pair<float, ArchitectureScale> cases[] = {
        {7.5f, ArchitectureScale::OneToFive},         {75, ArchitectureScale::OneToFifty},
        {9000, ArchitectureScale::OneToFiveThousand}, {0.2f, ArchitectureScale::OneToOne},
        {149, ArchitectureScale::OneToOneHundred},
    };
    for (const auto& [target, scale] : cases)
        EXPECT_EQ(ARModeUIController::NearestScale(target), scale) << target;
}

TEST(ARScaleTest, TheDialTakesTheNearestScaleAndAHalfToTheEvenOne) {
    // Halves go to the even index, so 2.5 gives 2 but 3.5 gives 4. After rounding, 11 is the last
    // valid index: 11.6 becomes 12 and is answered with -1.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {4.49f, 4}, {11.4f, 11}, {-0.6f, -1}, {11.6f, -1}};
    for (const auto& [value, index] : cases)
        EXPECT_EQ(ARScaleRadialUIController::IndexAt(value), index) << value;
    ARLabelConverter labels;
    EXPECT_EQ(labels.ConvertSelectedValLabel(5, true), "1 : 100");
    EXPECT_EQ(labels.ConvertTickLabels(11), "1 : 5000");
}

TEST_F(TableTopTest, TheSameCardWorksAgainAndLeavingGivesBackTheAnnotations) {
    ChooseTableTop();
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::NotAvailable);
    Dispatcher::Dispatch(ActionTypes::EnableAR, false);
    user.Step(2);
    EXPECT_EQ(store->externalToolStateData().annotationUIData.toolState, AnnotationUIData::ToolState::Off);
    EXPECT_EQ(placementRoot.LocalScale(), Vec3(1));
    EXPECT_TRUE(session.IsPaused());
    EXPECT_EQ(rig.camera.layers & MaskOf(scene.LayerNamed("Gizmo")), 0U);
    EXPECT_FLOAT_EQ(rig.camera.nearClip, 0.1f);
    EXPECT_FLOAT_EQ(rig.camera.farClip, 1000);

    // Leaving must also clear the flow's own state, or the second round would not start again at 1
    // : 100 and look for a surface.
    ChooseTableTop();
    EXPECT_EQ(ScaleText(), "1 : 100");
    LookAt({0, 0.75f, 1});
    EXPECT_TRUE(OkUsable());
    user.Click({960, 540});
    user.Step(3);
    EXPECT_EQ(tableTop->CurrentStep(), TableTopInstructionUI::ConfirmPlacement);
}

} // namespace
} // namespace Quarn
