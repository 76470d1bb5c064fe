/*
 * Chooses a view of the model in 3D, finds the room's floor in AR, and checks that the model is
 * then placed so that the chosen view is seen from the device, until OK fixes it.
 */
#include "navigation/ar/tests/ARFixture.h"

namespace Quarn {
namespace {

class ViewBasedTest : public ARFixture {
protected:
    int Step() const { return viewBased->CurrentStep(); }
};

TEST_F(ViewBasedTest, LinesTheChosenViewUpWithTheDevice) {
    // The view to be seen in the room is the home view.
    Dispatcher::Dispatch(ActionTypes::ResetHomeView);
    // The camera eases towards the home view, so it gets time to arrive before the view is chosen.
    user.Step(120);
    cards->OnCardClicked(ARMode::ViewBased);
    user.Step(15);
    ASSERT_EQ(Step(), ViewBasedInstructionUI::AlignModelView);
    EXPECT_FALSE(store->arStateData().arEnabled) << "the view is chosen in 3D";
    EXPECT_TRUE(OkUsable());

    PressOk();
    ASSERT_EQ(Step(), ViewBasedInstructionUI::FindTheFloor);
    EXPECT_TRUE(store->arStateData().arEnabled);
    user.Step(20);
    LookAt({1.5f, 0, 1.5f}, {0, 1.5f, 0});
    ASSERT_TRUE(OkUsable()) << "the placement ray finds the room's floor";
    PressOk();
    ASSERT_EQ(Step(), ViewBasedInstructionUI::ConfirmPlacement);

    // The model follows the device, so that the chosen view lines up with it.
    session.SetDevicePose({{0, 1.5f, 0}, FromEuler({0, 90, 0})});
    user.Step(3);
    // A yaw of 90 takes a model point (x, z) to (z, -x). The home view's eye at x = 7, z = -4.43
    // therefore lands on the device at x = 0, z = 0 when the root is at (4.43, 7).
    const Vec3 root = placementRoot.Position();
    EXPECT_NEAR(root.x, 4.430f, k_Tolerance);
    EXPECT_NEAR(root.y, 0.01f, k_Tolerance);
    EXPECT_NEAR(root.z, 7, k_Tolerance);
    EXPECT_NEAR(Yaw(), 90, 0.01f);

    PressOk();
    EXPECT_EQ(Step(), ViewBasedInstructionUI::OnBoardingComplete);
    EXPECT_EQ(store->arStateData().instructionUIState, InstructionUIState::Completed);
    session.SetDevicePose({{1, 1.5f, 0}, FromEuler({0, 45, 0})});
    user.Step(3);
    EXPECT_NEAR(placementRoot.Position().x, 4.430f, k_Tolerance) << "a completed placement stays where it is";
}

} // namespace
} // namespace Quarn
