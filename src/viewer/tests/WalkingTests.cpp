/*
 * Walks through small tiled projects in a running viewer and checks the walker's view, falls,
 * touch stick and pushes, and the way back to the orbit camera. The fixture publishes two projects
 * far apart and opens the first; each test then calls StartWalkAt, which goes through the same
 * clicks as a user and returns with the walker's camera as the main one. From there the tests hold
 * keys or fingers down for a set time and read the scene and the store. Things that a test adds to
 * the scene are put there before the walk starts.
 */
#include "app/state/UIStateManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/WalkJoystick.h"
#include "navigation/walk/WalkModeSwitcher.h"
#include "support/base/Near.h"
#include "support/viewer/ViewerSession.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// A square of floor with its top at the ground, `side` boxes wide, about a centre.
void PutFloor(TestProject& project, int side, const Vec3& centre) {
    // Tiles run from -half to half with both ends included, so `side` must be odd: 9 gives -4 to
    // 4, which is nine tiles, and 8 would give nine as well.
    const int half = side / 2;
    for (int x = -half; x <= half; ++x)
        for (int z = -half; z <= half; ++z)
            project.PutBox("floor", fmt::format("tile {} {}", x, z),
                           centre + Vec3(static_cast<float>(x), -0.5f, static_cast<float>(z)));
}

/// Harbour, a plaza of 9 by 9 about the origin, and Linden, a lawn of 5 by 5 far off.
class WalkingTest : public testing::Test {
protected:
    WalkingTest() {
        TestProject& harbour =
            session.services.AddProject({.id = "harbour", .name = "Harbour", .host = HostKind::Cloud});
        PutFloor(harbour, 9, Vec3(0));
        harbour.Publish();
        TestProject& linden = session.services.AddProject({.id = "linden", .name = "Linden", .host = HostKind::Cloud});
        PutFloor(linden, 5, {60, 0, 80});
        linden.Publish();
        session.Start();
        // 81 is the number of tiles in the plaza, 9 times 9; Linden is opened with 25 for the same
        // reason.
        session.OpenProject("Harbour", 81);
        session.Step(40);
    }

    FreeFlyCamera& Rig() { return *session.GetScene().FindComponent<FreeFlyCamera>(); }
    WalkModeSwitcher& Switcher() { return *session.GetScene().FindComponent<WalkModeSwitcher>(); }
    // Inactive objects are searched too, so that the walker is found even while its object is
    // switched off.
    FirstPersonController& Walker() {
        return *session.GetScene().FindComponent<FirstPersonController>(Inactive::Include);
    }
    Vec3 WalkerPosition() { return Walker().Owner().Position(); }

    /// Walk from the fan, and a click on the floor: the glide there, and the walker put down facing north.
    void StartWalkAt(const Vec3& point) {
        ViewerDriver& user = session.User();
        user.Click("Navigation Mode");
        user.Click("Walk Mode");
        user.Step(2);
        ASSERT_TRUE(Switcher().IsPlacementMode());
        // The point is projected through the rig's camera, because the walker's own becomes the
        // main one only after the glide.
        user.Click(Vec2(Rig().camera().WorldToScreen(point)));
        user.Wait(1.5);
        ASSERT_TRUE(Switcher().IsActivated());
        ASSERT_TRUE(Walker().Owner().IsActive());
        ASSERT_EQ(Camera::Main(session.GetScene()), &Walker().GetCamera());
    }

    ViewerSession session;
};

TEST_F(WalkingTest, RunningWidensTheViewByThreeDegreesOverASecondAndWalkingNarrowsItBack) {
    StartWalkAt({2, 0, -4});
    ViewerDriver& user = session.User();
    const float start = Walker().GetCamera().fieldOfView;
    user.PressKey(Key::W);
    user.Wait(0.2);
    user.PressKey(Key::LeftShift);
    // Half of the second gives half of the three degrees, hence 1.5; the 0.7 seconds that follow
    // bring it to 1.2, past the end of the widening.
    user.Wait(0.5);
    EXPECT_NEAR(Walker().GetCamera().fieldOfView, start + 1.5f, 0.2f);
    user.Wait(0.7);
    EXPECT_NEAR(Walker().GetCamera().fieldOfView, start + 3, 0.05f);
    user.ReleaseKey(Key::LeftShift);
    // W stays down while the view narrows, so this covers the change from running to walking and
    // not a stop.
    user.Wait(1.2);
    user.ReleaseKey(Key::W);
    EXPECT_NEAR(Walker().GetCamera().fieldOfView, start, 0.05f);
}

TEST_F(WalkingTest, AFallPastATriggerBelowStillPutsTheWalkerBack) {
    // A volume that hides renderers while the walker is in it, far below the plaza.
    SceneObject& volume = session.GetScene().Create("Volume Below");
    // The box is 4 high about y = -40, so it fills the heights from -42 to -38, and it is far
    // wider than the plaza so that a fall from the edge meets it.
    volume.SetPosition({0, -40, 0});
    volume.Add<Collider>(BoxShape{.size = {200, 4, 200}}).isTrigger = true;
    // The outermost tiles are centred on z = 4 and end at 4.5, so walking north from 3.5 leaves
    // the floor after one unit.
    StartWalkAt({3, 0, 3.5f});
    const Vec3 start = WalkerPosition();
    ViewerDriver& user = session.User();
    user.PressKey(Key::W);
    ASSERT_TRUE(session.StepUntil([&] { return WalkerPosition().y < start.y - 2; }));
    user.ReleaseKey(Key::W);
    // A fall cannot lift the walker above its starting height, so being higher than that shows
    // that it was put back.
    ASSERT_TRUE(session.StepUntil([&] { return WalkerPosition().y > start.y; }))
        << "still falling at " << WalkerPosition().y;
    EXPECT_NEAR(WalkerPosition().x, start.x, 0.05f);
}

TEST_F(WalkingTest, HelpModeKeepsTheStickFromTheFingers) {
    StartWalkAt({0, 0, -2});
    ViewerDriver& user = session.User();
    WalkJoystick& stick = *session.GetScene().FindComponent<WalkJoystick>(Inactive::Include);
    const Vec2 centre = Rig().camera().PixelRect().Center();
    user.Click("Help");
    ASSERT_EQ(session.Store().stateData().dialogMode, DialogMode::Help);
    ASSERT_EQ(session.Store().stateData().helpModeEntryId, HelpModeEntryID::None);
    user.FingerDown(1, centre);
    EXPECT_FALSE(stick.IsHeld());
    user.FingerUp(1, centre);

    // A second click leaves help mode. The same touch at the same place must now take the stick,
    // which shows that the mode was what held it back before.
    user.Click("Help");
    ASSERT_NE(session.Store().stateData().dialogMode, DialogMode::Help);
    user.FingerDown(1, centre);
    EXPECT_TRUE(stick.IsHeld());
    user.FingerUp(1, centre);
}

TEST_F(WalkingTest, TheWalkerPushesALooseBodyThatItWalksInto) {
    SceneObject& crate = session.GetScene().Create("Crate");
    crate.SetPosition({0, 0.5f, -1});
    crate.Add<Collider>(BoxShape{.size = Vec3(0.6f)});
    PhysicsBody& body = crate.Add<PhysicsBody>();
    // Without gravity the crate stays where it was put, its underside at 0.2 above the floor,
    // until the walker reaches it; the drag slows it down after a push.
    body.usesGravity = false;
    body.drag = 2;
    StartWalkAt({0, 0, -3});
    ViewerDriver& user = session.User();
    user.PressKey(Key::W);
    user.Wait(1.5);
    user.ReleaseKey(Key::W);
    EXPECT_GT(crate.Position().z, -0.9f) << "the crate was not pushed north";
    EXPECT_NEAR(crate.Position().x, 0, 0.2f);
}

TEST_F(WalkingTest, TheNextProjectOpensAtItsHomeViewAfterWalking) {
    StartWalkAt({1, 0, -1});
    ViewerDriver& user = session.User();
    user.PressKey(Key::W);
    user.Wait(0.5);
    user.ReleaseKey(Key::W);

    user.Click("Projects");
    session.OpenProject("Linden", 25);
    session.Step(60);
    EXPECT_EQ(session.Store().stateData().navigationState.navigationMode, NavigationMode::Orbit);
    EXPECT_FALSE(session.Store().walkStateData().walkEnabled);
    ASSERT_EQ(Camera::Main(session.GetScene()), &Rig().camera());
    const CameraTransformInfo home = session.Store().projectStateData().cameraTransformInfo;
    EXPECT_TRUE(Near(Rig().Owner().Position(), home.position, 0.05f));
    // Comparing with the stored home view is not enough, since it would also hold if that view
    // were still the first project's. The lawn lies about z = 80 and the plaza ends at 4.5, so 60
    // tells them apart.
    EXPECT_GT(Rig().Owner().Position().z, 60) << "the camera stayed by the plaza";
}

} // namespace
} // namespace Quarn
