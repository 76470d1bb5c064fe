/*
 * Checks the walking parts one at a time, without the store-driven walk mode around them: step
 * climbing, the trigger that hides renderers, the body-driven walker, and the joystick window. The
 * walking tests share a floor and drive the scene through simulated input, while the window test
 * builds its own scene and store.
 */
#include "engine/input/Input.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/builder/Elements.h"
#include "engine/widgets/controls/Button.h"
#include "navigation/tests/TestStore.h"
#include "navigation/walk/DisableRenderersOnTrigger.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/JoysticksUIController.h"
#include "navigation/walk/RigidbodyFirstPersonController.h"
#include "support/engine/WidgetDriver.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

/// A wide floor of a block, in a scene stepped 0.02 s at a time.
class WalkComponentsTest : public testing::Test {
protected:
    // The top of the floor lies at y = 0, so heights in the tests are heights above the floor.
    WalkComponentsTest() { Block({{-50, -1, -50}, {50, 0, 50}}); }

    SceneObject& Block(const Bounds& bounds) {
        SceneObject& block = scene.Create("block");
        // The cube is scaled to the size of the bounds and moved to their centre: the floor gets
        // centre (0, -0.5, 0) and size (100, 1, 100).
        block.SetLocal({bounds.Center(), k_NoRotation, bounds.Size()});
        block.Add<Collider>(MeshShape{Primitives::Cube()});
        return block;
    }

    Scene scene;
    WidgetDriver user{scene};
};

TEST_F(WalkComponentsTest, TheWalkerClimbsStairsOfItsStepHeightButNoHigherLedge) {
    scene.System<Input>().Actions().SetMapEnabled("Walk", true);
    // Ten risers of 0.18 and treads of 0.3 to the north; a ledge of 0.4 to the east.
    for (int step = 0; step < 10; ++step)
        Block({{-1, 0, 1 + static_cast<float>(step) * 0.3f}, {1, static_cast<float>(step + 1) * 0.18f, 20}});
    Block({{3, 0, -5}, {20, 0.4f, 5}});
    FirstPersonController& walker = scene.Create("Walker").Add<FirstPersonController>();
    const auto walk = [&](Vec3 from, Key key, double seconds) {
        // The walker's position is 0.9 above its feet, so this is added on the way in and taken
        // off the result, and callers deal in foot positions.
        walker.Owner().SetPosition(from + Vec3(0, 0.9f, 0));
        user.Step(3);
        user.PressKey(key);
        user.Wait(seconds);
        user.ReleaseKey(key);
        user.Step(10);
        return walker.Owner().Position() - Vec3(0, 0.9f, 0);
    };
    // Ten risers of 0.18 end at 1.8. The last one begins at z = 1 + 9 * 0.3 = 3.7, so a z above 4
    // is on the top tread.
    const Vec3 upstairs = walk({0, 0, 0}, Key::W, 4);
    EXPECT_NEAR(upstairs.y, 1.8f, 0.02f) << "at the top of the stairs";
    EXPECT_GT(upstairs.z, 4);
    // Starting at x = 1.5 keeps clear of the stairs, which end at x = 1, and leaves open floor up
    // to the ledge at x = 3.
    const Vec3 atLedge = walk({1.5f, 0, 0}, Key::D, 2);
    EXPECT_NEAR(atLedge.y, 0, 0.02f);
    EXPECT_LT(atLedge.x, 3) << "the ledge stops it";
}

TEST_F(WalkComponentsTest, RenderersHideWhileATaggedWalkerIsInsideTheTrigger) {
    SceneObject& zone = scene.Create("Stairwell Ceiling");
    zone.Add<Collider>(BoxShape{{0, 1, 3}, {2, 2, 2}});
    auto& hider = zone.Add<DisableRenderersOnTrigger>("Player");
    SceneObject& ceiling = zone.CreateChild("Ceiling");
    ceiling.Add<MeshVisual>(Primitives::Cube(), Material::Create("Unlit/Opaque"));
    // Called after the ceiling is created, since the renderers are gathered from the children
    // present at that moment.
    hider.AssignChildRenderers();
    ASSERT_EQ(hider.renderers.size(), 1u);
    MeshVisual& shown = ceiling.Get<MeshVisual>();

    SceneObject& stranger = scene.Create("Stranger");
    CapsuleMover& other = stranger.Add<CapsuleMover>(CapsuleShape{{0, 0.9f, 0}, 0.3f, 1.8f});
    CapsuleMover& walker = scene.Create("Walker").Add<CapsuleMover>(CapsuleShape{{0, 0.9f, 0}, 0.3f, 1.8f});
    walker.Owner().SetTag("Player");
    // Parked away from the trigger, so that the untagged body is the only one inside for the first
    // check.
    walker.Owner().SetPosition({5, 0, 0});
    const auto walkTo = [&](CapsuleMover& mover, float z) {
        mover.Owner().SetPosition({0, 0, z});
        user.Step(2);
    };
    walkTo(other, 3);
    EXPECT_TRUE(shown.IsEnabled()) << "untagged bodies are no reason";
    walkTo(walker, 3);
    EXPECT_FALSE(shown.IsEnabled());
    walkTo(walker, 8);
    EXPECT_TRUE(shown.IsEnabled());
    // The stranger still stands at z = 3, so a count of zero shows that untagged bodies are not
    // counted either.
    EXPECT_EQ(hider.Inside(), 0);
}

TEST_F(WalkComponentsTest, TheBodyWalkerWalksAtItsSpeedsAndJumps) {
    scene.System<Input>().Actions().SetMapEnabled("Walk", true);
    SceneObject& body = scene.Create("Body Walker");
    body.SetPosition({0, 0.85f, 0});
    auto& walker = body.Add<RigidbodyFirstPersonController>();
    walker.GetCamera().Owner().Add<HeadBob>(walker);
    // Lets the body settle on the floor first. Later heights are compared with this resting
    // height, not with the 0.85 it was placed at.
    user.Step(20);
    EXPECT_TRUE(walker.Grounded());
    const float restingHeight = body.Position().y;

    user.PressKey(Key::W);
    user.Wait(1);
    // The bound of 4 m in one second leaves room for speeding up to 8 m/s, and the next check
    // allows a small rounding margin above that limit.
    EXPECT_GT(body.Position().z, 4) << "forward at up to 8 m/s";
    EXPECT_LE(glm::length(walker.Velocity()), 8.01f);
    user.ReleaseKey(Key::W);
    user.Wait(1.5);
    EXPECT_LT(glm::length(walker.Velocity()), 0.1f) << "and it stops";

    user.PressKey(Key::S);
    user.PressKey(Key::LeftShift);
    user.Wait(1);
    EXPECT_NEAR(walker.movementSettings.currentTargetSpeed, 8, 1e-4f) << "backward 4, run twice that";
    user.ReleaseKey(Key::LeftShift);
    user.ReleaseKey(Key::S);
    user.Wait(1.5);

    user.HitKey(Key::Space);
    // Five steps of 0.02 s catch the body 0.1 s into the jump, while it is still off the floor.
    user.Step(5);
    EXPECT_TRUE(walker.Jumping());
    EXPECT_GT(body.Position().y, restingHeight + 0.1f);
    // Long enough to come down again, so that both the jump flag and the height can be checked
    // after landing.
    user.Wait(2);
    EXPECT_FALSE(walker.Jumping());
    EXPECT_NEAR(body.Position().y, restingHeight, 0.05f);
}

TEST(JoysticksWindowTest, TheToggleOpensItAndAnotherDialogPutsItAsideForAWhile) {
    Scene scene;
    scene.System<RenderSettings>().screenSize = {1920, 1080};
    TestStore store;
    Widget& canvas = Ui::Area("Canvas").With<Canvas>().Build(scene.Create("Interface"));
    Button& toggle =
        Ui::IconButton("Joysticks", "gamepad").At(Anchor::TopLeft, {12, -12}).Build(canvas).Owner().Get<Button>();
    JoysticksUIController& window = BuildJoysticksWindow(canvas, toggle);
    WidgetDriver user{scene};
    user.Step();
    EXPECT_FALSE(window.IsOpen());

    user.Click("Joysticks");
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(user.IsShown("Move Joystick"));
    EXPECT_TRUE(user.IsShown("Look Joystick"));
    // Opening another dialog closes the window for the time being, and going back to None brings
    // it back without a click.
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CameraOptions);
    user.Step();
    EXPECT_FALSE(window.IsOpen());
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    user.Step();
    EXPECT_TRUE(window.IsOpen());

    // This click closes the window by hand, so the same pair of dispatches must not reopen it.
    user.Click("Joysticks");
    EXPECT_FALSE(window.IsOpen());
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CameraOptions);
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    user.Step();
    EXPECT_FALSE(window.IsOpen()) << "closed by hand, it stays closed";
}

} // namespace
} // namespace Quarn
