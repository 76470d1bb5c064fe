/*
 * Drives a fly camera rig through a real scene in fixed frames of 0.02 seconds and compares its
 * pose with worked-out positions. The fixture places the rig and lets it settle, then each test
 * gives a command, steps the scene and reads the object's position and rotation. Distances from
 * the look-at point are read from the rig itself, at times before any frame has run.
 */
#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "navigation/camera/FollowObjectCamera.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/tests/TestStore.h"
#include "support/base/Near.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

/// A rig looking north from 10 units south of its first look-at point, (0, 1, 0).
class FreeFlyCameraTest : public testing::Test {
protected:
    FreeFlyCameraTest() {
        rig.SetMovePosition({0, 1, -10}, k_NoRotation);
        // The frames let the rig reach the start pose before a test gives its first command.
        Step(5);
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame)
            scene.Step(0.02f);
    }
    Vec3 Position() const { return rig.Owner().Position(); }
    // Taken as a signed difference from zero, so that looking up reads as -85. Positive pitch
    // looks down.
    float Pitch() const { return AngleDifference(0, ToEuler(rig.Owner().Rotation()).x); }

    const Vec3 k_LookAt{0, 1, 0};
    Scene scene;
    SceneObject& modelRoot = scene.Create("Model");
    // Built in an initializer because the rig below is added to this object, which must already
    // have its Camera by then.
    SceneObject& cameraObject = [this]() -> SceneObject& {
        SceneObject& object = scene.Create("Camera");
        object.Add<Camera>();
        return object;
    }();
    FreeFlyCamera& rig = cameraObject.Add<FreeFlyCamera>(modelRoot);
};

TEST_F(FreeFlyCameraTest, OrbitingKeepsThePitchWithinItsLimitButFixedViewsDoNot) {
    // 120 degrees is asked for and 85 is reached, with the distance of 10 kept. Turning by -200
    // from there would give -115, which stops at -85.
    rig.OrbitAroundLookAt({120, 0});
    Step(20);
    EXPECT_NEAR(Pitch(), 85, 0.01);
    EXPECT_NEAR(glm::distance(Position(), k_LookAt), 10, 0.002);
    rig.Rotate({-200, 0});
    Step();
    EXPECT_NEAR(Pitch(), -85, 0.01);

    // The fixed view ends at 90 although the pitch was -85, so its angle is a goal and not an
    // amount to add.
    rig.FixedOrbitAroundLookAt({90, 0});
    Step();
    EXPECT_NEAR(Pitch(), 90, 0.01);
}

TEST_F(FreeFlyCameraTest, ARotationReachesItsGoalInOneFrameOfTheElasticity) {
    rig.Rotate({0, 30});
    Step();
    EXPECT_NEAR(ToEuler(rig.Owner().Rotation()).y, 30, 0.01);
}

TEST_F(FreeFlyCameraTest, ZoomingPastTheLookAtPointPushesItAhead) {
    // The point is 10 ahead, so a move of 19 would pass it; the distance stops at its minimum of 3
    // instead. After the second move the camera stands beyond z = 0, where the point was at first.
    rig.MoveOnLookAtAxis(19);
    EXPECT_NEAR(rig.GetDistanceFromLookAt(), 3, 0.002);
    rig.MoveOnLookAtAxis(10);
    Step(20);
    EXPECT_GT(Position().z, 0.5f);

    rig.SetDistanceFromLookAt(1);
    EXPECT_NEAR(rig.GetDistanceFromLookAt(), 3, 0.002);
}

TEST_F(FreeFlyCameraTest, SideViewsAddUpAndATopViewStartsTheSumAgain) {
    rig.ContinuousOrbitAroundLookAt({0, 90}, false);
    Step();
    // The second quarter turn brings the yaw to 180, which puts the camera at z = 10, across from
    // its start. The top view then stands 10 above the look-at point, at y = 11.
    rig.ContinuousOrbitAroundLookAt({0, 90}, false);
    Step();
    EXPECT_NEAR(std::abs(AngleDifference(0, ToEuler(rig.Owner().Rotation()).y)), 180, 0.01);
    EXPECT_TRUE(Near(Position(), {0, 1, 10}));
    rig.ContinuousOrbitAroundLookAt({90, 0}, true);
    Step();
    EXPECT_NEAR(Pitch(), 90, 0.01);
    EXPECT_TRUE(Near(Position(), {0, 11, 0}));
}

TEST_F(FreeFlyCameraTest, FlyingSpeedsUpWhileAKeyIsHeldAndALongPauseRestartsItFromRest) {
    rig.SetupCameraSpeed({{-15, -15, -15}, {15, 15, 15}});
    rig.MoveInLocalDirection({0, 0, 1}, LookAtConstraint::Follow);
    Step(50);
    // Fifty frames make one second, and the start is at z = -10, so adding 10 gives the way
    // covered.
    const float firstSecond = Position().z + 10;
    EXPECT_GT(firstSecond, 0.5f);
    Step(50);
    const float secondSecond = Position().z + 10 - firstSecond;
    EXPECT_GT(secondSecond, firstSecond);
    EXPECT_NEAR(rig.GetDistanceFromLookAt(), 10, 0.002);

    // A zero direction stands for released keys, and the single long frame is the pause that must
    // clear the built-up speed.
    rig.MoveInLocalDirection(Vec3(0), LookAtConstraint::Follow);
    scene.Step(0.5f);
    rig.MoveInLocalDirection({0, 0, 1}, LookAtConstraint::Follow);
    const float before = Position().z;
    // From rest the first frame does not move at all.
    Step();
    EXPECT_NEAR(Position().z, before, 1e-3);
}

TEST_F(FreeFlyCameraTest, FocusSlidesSidewaysUntilThePointIsAhead) {
    // The rig looks along +z, so x and y slide to 3 and 2 while z stays at -10, which leaves the
    // point 15 ahead.
    rig.FocusOnPoint({3, 2, 5});
    Step(30);
    EXPECT_TRUE(Near(Position(), {3, 2, -10}));
    EXPECT_NEAR(rig.GetDistanceFromLookAt(), 15, 0.002);
}

TEST_F(FreeFlyCameraTest, AFollowedAvatarCarriesTheCameraUntilItGoes) {
    TestStore store;
    cameraObject.Add<FollowObjectCamera>();
    SceneObject& avatar = scene.Create("Avatar");
    avatar.SetPose({4, 1.7f, 2}, FromEuler({0, 45, 0}));
    store.state.toolState.followUserTool = {"ada", avatar};
    store.RaiseAll();
    Step(2);
    EXPECT_TRUE(Near(Position(), {4, 1.7f, 2}));
    EXPECT_NEAR(ToEuler(rig.Owner().Rotation()).y, 45, 0.01);

    avatar.Destroy();
    // Several frames run so that a request repeated in each of them would show; exactly one may be
    // sent.
    Step(3);
    EXPECT_EQ(std::ranges::count(store.Actions(), ActionTypes::FollowUser), 1);
    EXPECT_TRUE(store.state.toolState.followUserTool.userId.empty());
}

} // namespace
} // namespace Quarn
