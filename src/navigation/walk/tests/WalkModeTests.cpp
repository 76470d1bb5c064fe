/*
 * Runs the whole walk mode against a real store and a small room: the Walk button, the click on
 * the floor, the glide, and then walking by key or finger. The fixture opens the project and
 * connects the camera, walker, stick and switcher, and StartWalkAt brings each test to a walker
 * standing in the room. From there the tests check collisions, falls, leaving for another mode,
 * and touch control.
 */
#include "app/state/tests/StoreFixture.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/tests/RoomModel.h"
#include "navigation/walk/ColliderManager.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/WalkJoystick.h"
#include "navigation/walk/WalkModeInstruction.h"
#include "navigation/walk/WalkModeSwitcher.h"
#include "support/engine/InputDriver.h"

namespace Quarn {
namespace {

/// The room of quads with a door panel across it at z = 9, served by the local services and opened through the
/// real store, on a full HD screen at 96 dpi, stepped 0.02 s at a time.
class WalkModeTest : public StoreFixture {
protected:
    WalkModeTest() {
        TestProject& room = services.AddProject({.id = "Room", .members = {"ada"}});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        const TestModels::Box door{"door", {2, 0, 9}, {10, 3, 1}, "Doors", "quad"};
        room.Put("S", door.Instance(), door.BoundingBox());
        room.Publish();
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        RegisterGestureBindings(scene);

        // The store's hooks are used right after this, so the launch comes first. The orbit
        // controller and the instruction factory are attached before the project opens.
        Launch();
        hooks += store->Hooks().orbit.Attach(orbit);
        scene.Create("Walk Instructions").Add<WalkInstructionFactory>(store->Hooks());
        SignIn();
        Open("Room");
        EXPECT_TRUE(WaitForProject("Room"));
        // Waits for the four objects of the room and for the toolbars, so that no test starts on a
        // half-loaded model.
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 4 && store->stateData().toolbarsEnabled; }));
        user.Step(5);
    }

    // Uses the fly camera's projection, so it fits a click made before the walker's camera takes
    // over.
    Vec2 ScreenPoint(const Vec3& world) const { return Vec2(camera.camera().WorldToScreen(world)); }
    Vec3 WalkerPosition() const { return walker.Owner().Position(); }
    float WalkerYaw() const { return ToEuler(walker.Owner().Rotation()).y; }
    NavigationMode Mode() const { return store->stateData().navigationState.navigationMode; }

    /// Walk, and a click on the floor at a point: the glide there, and the walker put down.
    void StartWalkAt(const Vec3& point) {
        // A failed ASSERT in this helper ends only the helper, and the calling test carries on
        // with its next line.
        modes.OnWalkButtonClicked();
        user.Step(2);
        ASSERT_TRUE(switcher.IsPlacementMode());
        user.Click(ScreenPoint(point));
        // Covers both the glide and the frame that ChangePos waits before the walker is in place.
        user.Wait(1.5);
        ASSERT_TRUE(switcher.IsActivated());
        ASSERT_TRUE(walker.Owner().IsActive());
    }

    // Members are initialized in the order they are declared, and later ones take earlier ones:
    // the teleport needs the camera, the stick needs the walker, and the switcher needs them all.
    // All of this happens before the constructor body launches the store.
    FreeFlyCamera& camera = rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    UITeleportController& teleport = rig.camera.Owner().Add<UITeleportController>(camera);
    GizmoController& gizmo = rig.camera.Owner().Add<GizmoController>();
    OrbitModeUIController& orbit = rig.camera.Owner().Add<OrbitModeUIController>(
        camera, &teleport, OrbitModeUIController::Controls{.gizmo = gizmo},
        OrbitModeUIController::PointerRouting{.isPressOnScene = [] { return true; },
                                              .isPointerOverScene = [] { return true; }});
    NavigationModeUIController& modes = scene.Create("Modes").Add<NavigationModeUIController>();
    FirstPersonController& walker = scene.Create("Walker").Add<FirstPersonController>();
    ColliderManager& colliders = walker.Owner().Add<ColliderManager>();
    WalkJoystick& stick = BuildWalkJoystick(canvas, walker);
    // Only the joystick is set, so the two press checks keep their defaults and treat every press
    // as being on the model.
    WalkModeSwitcher& switcher = scene.Create("Walk").Add<WalkModeSwitcher>(
        camera, teleport, walker, scene.Create("Marker"), WalkModeSwitcher::Settings{.joystick = stick});
    // Each step updates the platform before the scene, so the scene sees what the platform
    // delivered in that same step.
    InputDriver user{scene, [this] {
                         platform.Update();
                         scene.Step(0.02f);
                     }};
};

TEST_F(WalkModeTest, WalksThroughTheDoorUpToTheWall) {
    StartWalkAt({7, 0, 7});
    EXPECT_NEAR(WalkerPosition().x, 7, 0.01f);
    EXPECT_NEAR(WalkerPosition().z, 7, 0.01f);
    EXPECT_EQ(Mode(), NavigationMode::Walk);
    EXPECT_EQ(Camera::Main(scene), &walker.GetCamera());

    user.PressKey(Key::UpArrow);
    user.Wait(5);
    user.ReleaseKey(Key::UpArrow);
    user.Step(3);
    // Getting from z = 7 to 10.7 means crossing the door panel at z = 9, so the door did not stop
    // the walker but the wall did.
    EXPECT_NEAR(WalkerPosition().z, 10.7f, 0.05f);
    EXPECT_NEAR(WalkerPosition().x, 7, 0.01f);
    EXPECT_NEAR(WalkerPosition().y, 0.9f, 0.05f) << "standing on the floor";
}

TEST_F(WalkModeTest, AFallOffTheEdgePutsTheWalkerBackAtTheStart) {
    StartWalkAt({7, 0, 7});
    // Three metres of floor behind, and off the edge.
    user.PressKey(Key::DownArrow);
    user.Wait(3);
    user.ReleaseKey(Key::DownArrow);
    // Time to fall and be put back. Without the return the walker would be far below the floor by
    // now.
    user.Wait(3);
    EXPECT_NEAR(WalkerPosition().x, 7, 0.01f);
    EXPECT_NEAR(WalkerPosition().z, 7, 0.01f);
    EXPECT_GT(WalkerPosition().y, 0.5f);
}

TEST_F(WalkModeTest, LeavingForVRKeepsVR) {
    // Supplies a runtime description, so that the VR button can be tried without a headset.
    modes.queryXRRuntime = [] { return XRRuntimeInfo{"Runtime", "1.0.20", "1.0.20", "0.1.2", {}}; };
    StartWalkAt({7, 0, 7});
    modes.OnVRButtonClicked();
    user.Step(5);
    // Ending the walk must not set the mode back to Fly when the user has already chosen another
    // one.
    EXPECT_EQ(Mode(), NavigationMode::VR);
    EXPECT_FALSE(walker.Owner().IsActive());
}

TEST_F(WalkModeTest, DoorsStayPassableAndFarObjectsLoseTheirColliders) {
    // At z = 9.5 the walker has the door right behind it and the north wall close ahead.
    StartWalkAt({7, 0, 9.5f});
    user.Step(2);
    const auto colliderOn = [&](const std::string& name) {
        // Inactive colliders count as well, so false means there is no collider at all, or no
        // object of that name.
        const SceneObject* object = rig.modelRoot.FindDescendant(name);
        return object && object->FindInChildren<Collider>(Inactive::Include) != nullptr;
    };
    EXPECT_FALSE(colliderOn("door"));
    EXPECT_TRUE(colliderOn("floor"));
    EXPECT_TRUE(colliderOn("north wall"));
    // Back to the middle of the room, more than 2 from the north wall.
    Dispatcher::Dispatch(ActionTypes::EnableWalk, false);
    user.Step(2);
    EXPECT_FALSE(colliderOn("north wall"));
}

TEST_F(WalkModeTest, TheTapOnlyCountsWhilePlacing) {
    StartWalkAt({7, 0, 7});
    const Vec3 standing = WalkerPosition();
    user.Click({960, 300});
    // As long as StartWalkAt allows for a glide, so a tap that was wrongly accepted would have
    // moved the walker by now.
    user.Wait(1.5);
    EXPECT_NEAR(glm::distance(WalkerPosition(), standing), 0, 0.01f) << "a tap while walking is no new start";
}

TEST_F(WalkModeTest, TheStickGoesUnderTheFirstFingerAndASecondFingerTurnsTheHead) {
    // The two pushes cover about 3 m in all, from z = 5 to about 8, which ends well short of the
    // wall.
    StartWalkAt({7, 0, 5});
    user.Step(2);
    const Vec2 centre{960, 400};
    user.FingerDown(1, centre);
    ASSERT_TRUE(stick.IsHeld());
    EXPECT_NEAR(glm::distance(stick.Center(), centre), 0, 0.5f);
    EXPECT_TRUE(stick.Owner().IsActive()) << "shown under the finger";
    const float radius = stick.Radius();
    ASSERT_GT(radius, 40);

    // Pushed halfway and then all the way ahead: 2 m/s, then the run speed of 4.
    const auto walkFor = [&](Vec2 finger, double seconds) {
        user.FingerMove(1, finger);
        const Vec3 start = WalkerPosition();
        user.Wait(seconds);
        return WalkerPosition() - start;
    };
    // Half a second at 2 m/s gives 1 m, and at 4 m/s gives 2 m. The second push goes to three
    // times the radius, which shows that the speed does not grow beyond the stick's rim.
    const Vec3 half = walkFor(centre + Vec2(0, radius / 2), 0.5);
    const Vec3 full = walkFor(centre + Vec2(0, radius * 3), 0.5);
    EXPECT_NEAR(half.z, 1.0f, 0.1f);
    EXPECT_NEAR(full.z, 2.0f, 0.1f);
    EXPECT_NEAR(full.x, 0, 0.01f);
    EXPECT_NEAR(WalkerYaw(), 0, 0.01f) << "the stick's finger does not turn the head";

    // A second finger, 100 px to the right: a tenth of that, twice over, in degrees.
    user.FingerMove(1, centre);
    // The first finger is back at the centre, so the walker stands still while the second one
    // turns the view. Five moves of 20 px make 100 px, and 100 * 0.1 * 2 = 20 degrees.
    user.FingerDown(2, {1500, 600});
    for (int step = 1; step <= 5; ++step)
        user.FingerMove(2, {1500 + 20.0f * static_cast<float>(step), 600});
    user.FingerUp(2, {1600, 600});
    user.Step(2);
    EXPECT_NEAR(WalkerYaw(), 20, 0.5f);
    EXPECT_TRUE(stick.IsHeld()) << "the second finger leaves the stick alone";

    // Lifting the finger that holds the stick hides it and stops the walker, as the unchanged
    // position half a second later shows.
    user.FingerUp(1, centre);
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_FALSE(stick.Owner().IsActive());
    const Vec3 resting = WalkerPosition();
    user.Wait(0.5);
    EXPECT_NEAR(glm::distance(WalkerPosition(), resting), 0, 0.01f);

    // Too near an edge for a stick: 90 px on a display of scale 1.
    user.FingerDown(3, {80, 540});
    // Here x = 80 is below the clearance of 90 while y = 540 is mid-screen, so the side edge alone
    // decides.
    EXPECT_FALSE(stick.IsHeld());
    user.FingerUp(3, {80, 540});
}

} // namespace
} // namespace Quarn
