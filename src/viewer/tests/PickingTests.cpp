/*
 * Checks that picking lends colliders to the model only for as long as it needs them. One test
 * sweeps a VR hand over a row of boxes, the other clicks a box on the screen. Both note the
 * collider count at rest and compare later counts with it, so colliders that exist anyway do not
 * matter.
 */
#include "app/state/UIStateManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/xr/XRRig.h"
#include "support/viewer/ViewerSession.h"
#include "support/xr/TestXRRuntime.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Picking, AControllerPointedAboutLeavesNoCollidersBehind) {
    TestXR::Runtime& headset = TestXR::Runtime::Get();
    headset.Reset();
    TestXR::Runtime::Select(false);
    headset.interactionProfile = "/interaction_profiles/valve/index_controller";

    ViewerSession session;
    TestProject& project = session.services.AddProject({.id = "row", .name = "Row", .host = HostKind::Cloud});
    constexpr int k_Boxes = 6;
    for (int i = 0; i < k_Boxes; ++i)
        project.PutBox("site", "box-" + std::to_string(i), Vec3(static_cast<float>(i) * 3, 0.5f, 0));
    project.Publish();
    session.Start({.size = {640, 360}});
    session.OpenProject("Row", k_Boxes);
    // The tool is chosen on the screen before entering VR, and asserted below to have survived the
    // change of mode.
    session.User().Click("Select");
    session.User().Click("Navigation Mode");
    session.User().Click("VR Mode");
    Scene& scene = session.GetScene();
    ASSERT_TRUE(session.StepUntil([&] { return scene.FindComponent<XRRig>() != nullptr; }));
    session.Step(10);
    ASSERT_EQ(session.Store().stateData().toolState.activeTool, ToolType::SelectTool);

    XRRig& rig = *scene.FindComponent<XRRig>();
    SceneObject& hand = rig.Hand(XRNode::RightHand);
    // Turns the right hand, where it is, toward a point of the world.
    const auto pointAt = [&](const Vec3& target) {
        // A hand's pose is relative to its parent, so the world direction is brought into the
        // parent's space first.
        const Mat4 toStage = hand.Parent()->WorldToLocal();
        const Vec3 along = Normalized(TransformVector(toStage, target - hand.Position()));
        const Quat turn = LookRotation(along);
        // Our +z is the runtime's -z.
        headset.rightHand.orientation = glm::quat(turn.w, -turn.x, -turn.y, turn.z);
        session.Step(3);
    };
    Physics& physics = scene.System<Physics>();
    // Far overhead there is no box to hit, which gives the count at rest.
    pointAt({0, 100, 0});
    const size_t resting = physics.ColliderCount();
    // The second sweep returns to boxes already visited, and the count must still be one above
    // rest: only the box pointed at has a collider.
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int i = 0; i < k_Boxes; ++i) {
            pointAt({static_cast<float>(i) * 3, 0.5f, 0});
            EXPECT_EQ(physics.ColliderCount(), resting + 1) << "pointing at box " << i;
        }
    }
    pointAt({0, 100, 0});
    EXPECT_EQ(physics.ColliderCount(), resting);
}

TEST(Picking, ASelectionKeepsNoTriangleTreesOnceItIsMade) {
    ViewerSession session;
    session.services.AddProject({.id = "shed", .name = "Shed", .host = HostKind::Cloud})
        .PutBox("site", "shed")
        .Publish();
    session.Start({.size = {640, 360}});
    session.OpenProject("Shed");
    session.Step(60);
    Physics& physics = session.GetScene().System<Physics>();
    const size_t resting = physics.ColliderCount();

    session.User().Click("Select");
    // The box stands at the origin, so the origin's place on the screen is where to click.
    session.User().Click(Vec2(Camera::Main(session.GetScene())->WorldToScreen(Vec3(0))));
    ASSERT_TRUE(session.StepUntil(
        [&] { return session.Store().projectStateData().objectSelectionInfo.CurrentSelectedObject() != nullptr; }));
    // The pick lent the box a collider, whose tree went with it.
    EXPECT_EQ(physics.ColliderCount(), resting);
    // The triangles are counted as well, since the number of colliders says nothing about the
    // memory behind them.
    EXPECT_EQ(physics.HeldTriangles(), 0u);
}

} // namespace
} // namespace Quarn
