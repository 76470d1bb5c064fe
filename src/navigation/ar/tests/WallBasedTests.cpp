#include "navigation/ar/tests/ARFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace Quarn {
namespace {

/// A room whose floor lies 1.4 below the device's origin, with wall A at z = 2 facing -z and wall B at x = 1 facing -x,
/// so that its corner is (1, -1.4, 2).
std::vector<RoomSurface> CornerRoom() {
    const Quat facingBack = glm::angleAxis(glm::radians(-90.0f), k_Right);
    const Quat facingLeft = glm::angleAxis(glm::radians(90.0f), k_Forward);
    return {
        {"Floor", PlaneAlignment::HorizontalUp, {{-1.5f, -1.4f, -4}}, {5, 12}},
        {"Wall A", PlaneAlignment::Vertical, {{-1.5f, -0.15f, 2}, facingBack}, {5, 2.5f}},
        {"Wall B", PlaneAlignment::Vertical, {{1, -0.15f, -4}, facingLeft}, {2.5f, 12}},
    };
}

class WallBasedTest : public ARFixture {
protected:
    explicit WallBasedTest(std::vector<RoomSurface> room = CornerRoom()) : ARFixture(std::move(room)) {}

    int Step() const { return wallBased->CurrentStep(); }
    void Choose() {
        cards->OnCardClicked(ARMode::WallBased);
        user.Step(15);
        ASSERT_EQ(Step(), WallBasedInstructionUI::AlignModelView);
    }
    /// Picks on the model, as the user clicks on it with the select tool, and confirms.
    void PickAndConfirm(const Vec3& onModel) {
        ClickOn(onModel);
        ASSERT_TRUE(OkUsable()) << "nothing picked at " << onModel.x << ", " << onModel.y << ", " << onModel.z;
        PressOk();
    }
    /// Walks the 3D half: floor, wall A at x = 2, wall B at z = 11.
    void PickTheModelCorner() {
        Choose();
        PressOk();
        ASSERT_EQ(Step(), WallBasedInstructionUI::FindModelFloor);
        PickAndConfirm({7, 0, 8});
        ASSERT_EQ(Step(), WallBasedInstructionUI::FindFirstWall);
        PickAndConfirm({2, 1.5f, 8});
        ASSERT_EQ(Step(), WallBasedInstructionUI::FindSecondWall);
        PickAndConfirm({8, 1.5f, 11});
        ASSERT_EQ(Step(), WallBasedInstructionUI::ConfirmAnchorPoint);
    }
    /// Aims the device at a point of the room and confirms the plane under the placement ray.
    void AimAndConfirm(const Vec3& point, const Vec3& eye = {-1, 0.1f, -2}) {
        LookAt(point, eye);
        ASSERT_TRUE(OkUsable()) << "no target at " << point.x << ", " << point.y << ", " << point.z;
        PressOk();
    }
    const ARPlacementStateData& Placement() const { return store->arStateData().placementStateData; }
};

TEST_F(WallBasedTest, FindsTheModelCornerOnlyWithWallsThatMeet) {
    Choose();
    EXPECT_FALSE(store->arStateData().arEnabled) << "the model is worked on in 3D first";
    PressOk();
    PickAndConfirm({7, 0, 8});
    PickAndConfirm({2, 1.5f, 8});
    ASSERT_EQ(Step(), WallBasedInstructionUI::FindSecondWall);

    // Wall A again is no corner.
    ClickOn({2, 1.5f, 6});
    PressOk();
    EXPECT_EQ(Step(), WallBasedInstructionUI::FindSecondWall);
    EXPECT_EQ(user.TextOf("ModalPopUp/Body"), "Selected plane is not perpendicular to first plane.");

    PickAndConfirm({8, 1.5f, 11});
    ASSERT_EQ(Step(), WallBasedInstructionUI::ConfirmAnchorPoint);
    EXPECT_LT(glm::distance(Placement().modelPlacementLocation, Vec3(2, 0, 11)), k_Tolerance);
    ASSERT_TRUE(anchor->Owner().IsActiveSelf());
    EXPECT_LT(glm::distance(anchor->Owner().Position(), Vec3(2, 0, 11)), k_Tolerance);
    EXPECT_NEAR(anchor->beamHeight(), 4.5f, k_Tolerance);
    EXPECT_TRUE(OkUsable());

    // Back drops wall B and the corner; OK then needs a new one.
    PressBack();
    EXPECT_EQ(Step(), WallBasedInstructionUI::FindSecondWall);
    EXPECT_FALSE(Placement().secondSelectedPlane);
    EXPECT_EQ(Placement().modelPlacementLocation, Vec3(0));
    EXPECT_FALSE(anchor->Owner().IsActiveSelf());
}

TEST_F(WallBasedTest, PutsTheModelCornerIntoTheRoomsCorner) {
    PickTheModelCorner();
    PressOk();
    ASSERT_EQ(Step(), WallBasedInstructionUI::FindTheFloor);
    EXPECT_TRUE(store->arStateData().arEnabled);
    user.Step(20);

    AimAndConfirm({-1, -1.4f, 0});
    ASSERT_EQ(Step(), WallBasedInstructionUI::FindFirstARWall);
    LookAt({-1, 0, 2}, {-1, 0.1f, -2});
    user.Drag({900, 500}, {1000, 500}, MouseButton::Right);
    user.Step(3);
    EXPECT_EQ(Step(), WallBasedInstructionUI::FindFirstARWall) << "looking around with the right button picks nothing";
    LookAt({-1, -1.4f, -1}, {-1, 0.1f, -2});
    EXPECT_FALSE(OkUsable()) << "the floor is no wall";
    AimAndConfirm({-1, 0, 2});
    ASSERT_EQ(Step(), WallBasedInstructionUI::FindSecondARWall);
    AimAndConfirm({1, 0, -1});
    ASSERT_EQ(Step(), WallBasedInstructionUI::ConfirmARAnchorPoint);
    EXPECT_LT(glm::distance(Placement().arPlacementLocation, Vec3(1, -1.4f, 2)), k_Tolerance);
    EXPECT_LT(glm::distance(Placement().arPlacementAlignment, Vec3(0, 0, -1)), 1e-4f);
    EXPECT_TRUE(OkUsable());

    PressOk();
    EXPECT_EQ(Step(), WallBasedInstructionUI::OnBoardingComplete);
    const Vec3 corner = rig.modelRoot.PointToWorld({12, 0, 11});
    EXPECT_NEAR(corner.x, 1, k_Tolerance);
    EXPECT_NEAR(corner.y, -1.4f, k_Tolerance);
    EXPECT_NEAR(corner.z, -8, k_Tolerance);
    EXPECT_NEAR(AngleDifference(0, ToEuler(rig.modelRoot.Rotation()).y), 90, 0.01f);
    EXPECT_TRUE(rig.modelRoot.IsActive());

    // Another card puts the model back as it was.
    cards->OnCardClicked(ARMode::TableTop);
    user.Step(15);
    EXPECT_EQ(rig.modelRoot.LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(rig.modelRoot.LocalPosition(), Vec3(0));
}

/// The same room moved so that its corner is the origin.
std::vector<RoomSurface> RoomAtTheOrigin() {
    std::vector<RoomSurface> room = CornerRoom();
    for (RoomSurface& surface : room)
        surface.pose.position -= Vec3(1, -1.4f, 2);
    return room;
}

class WallBasedAtTheOriginTest : public WallBasedTest {
protected:
    WallBasedAtTheOriginTest() : WallBasedTest(RoomAtTheOrigin()) {}
};

TEST_F(WallBasedAtTheOriginTest, ACornerAtTheOriginCountsAndWallsThatDoNotMeetGiveNone) {
    PickTheModelCorner();
    PressOk();
    user.Step(20);
    const Vec3 eye{-2, 1.5f, -4};
    AimAndConfirm({-2, 0, -2}, eye);
    AimAndConfirm({-2, 1, 0}, eye);
    // Wall A again: the planes make no corner, and OK waits for one.
    AimAndConfirm({-3, 1.2f, 0}, eye);
    ASSERT_EQ(Step(), WallBasedInstructionUI::ConfirmARAnchorPoint);
    EXPECT_FALSE(OkUsable());

    PressBack();
    ASSERT_EQ(Step(), WallBasedInstructionUI::FindSecondARWall);
    AimAndConfirm({0, 1, -2}, eye);
    ASSERT_EQ(Step(), WallBasedInstructionUI::ConfirmARAnchorPoint);
    EXPECT_LT(glm::length(Placement().arPlacementLocation), k_Tolerance);
    EXPECT_TRUE(OkUsable()) << "the origin is a corner like any other";
}

} // namespace
} // namespace Quarn
