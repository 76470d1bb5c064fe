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
#include "navigation/walk/WalkModeInstruction.h"
#include "navigation/walk/WalkModeSwitcher.h"
#include "support/engine/InputDriver.h"

namespace Quarn {
namespace {

/// The room of quads with a door panel across it at z = 9, served by the local services and opened through the
/// real store, on a full HD screen at 96 dpi, stepped 0.02 s at a time.
class WalkModeTest : public StoreFixture {
protected:
    static constexpr float k_Tolerance = 0.002f;

    WalkModeTest() {
        TestProject& room = services.AddProject({.id = "Room", .members = {"ada"}});
        PutRoom([&](const auto& item, const SyncBoundingBox& box) { room.Put("S", item, box); });
        const TestModels::Box door{"door", {2, 0, 9}, {10, 3, 1}, "Doors", "quad"};
        room.Put("S", door.Instance(), door.BoundingBox());
        room.Publish();
        scene.System<RenderSettings>().screenSize = {1920, 1080};
        RegisterGestureBindings(scene);

        Launch();
        hooks += store->Hooks().orbit.Attach(orbit);
        scene.Create("Walk Instructions").Add<WalkInstructionFactory>(store->Hooks());
        SignIn();
        Open("Room");
        EXPECT_TRUE(WaitForProject("Room"));
        EXPECT_TRUE(StepUntil([this] { return rig.Built().size() == 4 && store->stateData().toolbarsEnabled; }));
        user.Step(5);
    }

    Vec2 ScreenPoint(const Vec3& world) const { return Vec2(camera.camera().WorldToScreen(world)); }
    Vec3 WalkerPosition() const { return walker.Owner().Position(); }
    NavigationMode Mode() const { return store->stateData().navigationState.navigationMode; }

    /// Walk, and a click on the floor at a point: the glide there, and the walker put down.
    void StartWalkAt(const Vec3& point) {
        modes.OnWalkButtonClicked();
        user.Step(2);
        ASSERT_TRUE(switcher.IsPlacementMode());
        user.Click(ScreenPoint(point));
        user.Wait(1.5);
        ASSERT_TRUE(switcher.IsActivated());
        ASSERT_TRUE(walker.Owner().IsActive());
    }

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
    WalkModeSwitcher& switcher = scene.Create("Walk").Add<WalkModeSwitcher>(
        camera, teleport, walker, scene.Create("Marker"), WalkModeSwitcher::Settings{});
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
    user.Wait(3);
    EXPECT_NEAR(WalkerPosition().x, 7, 0.01f);
    EXPECT_NEAR(WalkerPosition().z, 7, 0.01f);
    EXPECT_GT(WalkerPosition().y, 0.5f);
}

TEST_F(WalkModeTest, LeavingForVRKeepsVR) {
    modes.queryXRRuntime = [] { return XRRuntimeInfo{"Runtime", "1.0.20", "1.0.20", "0.1.2", {}}; };
    StartWalkAt({7, 0, 7});
    modes.OnVRButtonClicked();
    user.Step(5);
    EXPECT_EQ(Mode(), NavigationMode::VR);
    EXPECT_FALSE(walker.Owner().IsActive());
}

TEST_F(WalkModeTest, DoorsStayPassableAndFarObjectsLoseTheirColliders) {
    StartWalkAt({7, 0, 9.5f});
    user.Step(2);
    const auto colliderOn = [&](const std::string& name) {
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
    user.Wait(1.5);
    EXPECT_NEAR(glm::distance(WalkerPosition(), standing), 0, 0.01f) << "a tap while walking is no new start";
}

} // namespace
} // namespace Quarn
