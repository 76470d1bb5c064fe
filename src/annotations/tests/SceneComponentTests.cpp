/*
 * Runs the billboard, tracking, following and ordering components in a small scene and checks the
 * transforms and the sibling order that they leave. A test builds its objects, steps the scene
 * with `Frame` and compares the outcome within a tolerance. The components act during the step, so
 * whatever a test changes shows in them only after another `Frame`.
 */
#include "annotations/scene/Billboard.h"
#include "annotations/scene/FollowPosition.h"
#include "annotations/scene/SetSceneObjectOrder.h"
#include "annotations/scene/TrackSceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/base/Near.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class SceneComponents : public testing::Test {
protected:
    void Frame() { scene.Step(1.0f / 60); }

    Scene scene;
};

TEST_F(SceneComponents, BillboardFacesTheCameraAndStaysUprightWhenAsked) {
    SceneObject& eye = scene.Create("Camera");
    eye.Add<Camera>();
    // The last angle rolls the camera by 30 degrees, which is what tells the free billboard from
    // the upright one.
    eye.SetPose(Vec3(0, 10, 10), FromEuler(Vec3(20, 0, 30)));
    SceneObject& free = scene.Create("Free");
    free.Add<Billboard>();
    SceneObject& upright = scene.Create("Upright");
    upright.Add<Billboard>().m_Yup = true;
    Frame();

    // The object stands at the origin, so the direction to the camera is the camera's position
    // made a unit vector, about (0, 0.71, 0.71).
    EXPECT_TRUE(Near(free.Forward(), glm::normalize(Vec3(0, 10, 10))));
    // The camera's roll turns the free one about its forward axis, the upright one not at all.
    EXPECT_NEAR(glm::dot(free.Right(), eye.Up()), 0, 1e-4f);
    // Being square to the camera's up vector would also fit an object hanging upside down; the
    // positive product rules that out.
    EXPECT_GT(glm::dot(free.Up(), eye.Up()), 0);
    EXPECT_GT(std::abs(free.Right().y), 0.1f);
    // The upright one uses only the level part of the direction: (0, 10, 10) becomes (0, 0, 10),
    // hence a forward of (0, 0, 1).
    EXPECT_NEAR(upright.Right().y, 0, 1e-4f);
    EXPECT_TRUE(Near(upright.Forward(), Vec3(0, 0, 1)));
    EXPECT_TRUE(Near(upright.Up(), k_Up));

    // Right below the camera an upright one has no direction to turn to, and keeps the one it had.
    eye.SetPosition(Vec3(0, 10, 0));
    Frame();
    EXPECT_TRUE(Near(upright.Forward(), Vec3(0, 0, 1)));
    EXPECT_TRUE(Near(free.Forward(), Vec3(0, 1, 0)));
}

TEST_F(SceneComponents, AFarBillboardGrowsWithTheDistanceAndGoesOnStandingOnItsPoint) {
    SceneObject& eye = scene.Create("Camera");
    eye.Add<Camera>();
    SceneObject& pin = scene.Create("Pin");
    pin.SetPosition(Vec3(0, 0, 40));
    SceneObject& badge = pin.CreateChild("Badge");
    badge.SetLocal({Vec3(0, 0.5f, 0), k_NoRotation, Vec3(1)});
    badge.Add<Billboard>().m_FullSizeDistance = 10;
    Frame();
    const float grown = badge.LocalScale().x;
    // The pin is 40 from the camera and full size ends at 10, so the scale is 40 / 10 = 4.
    EXPECT_NEAR(grown, 4, 0.1f);
    // The local offset grows with the scale, from 0.5 to about 2. With the scale alone the badge
    // would sink into its pin.
    EXPECT_NEAR(badge.LocalPosition().y, 0.5f * grown, 1e-4f) << "its foot stays on the pin";

    // Within the distances it keeps the size it was given.
    pin.SetPosition(Vec3(0, 0, 5));
    Frame();
    EXPECT_TRUE(Near(badge.LocalScale(), Vec3(1)));
    EXPECT_TRUE(Near(badge.LocalPosition(), Vec3(0, 0.5f, 0)));

    // Nearer than the near distance it shrinks alike, still standing on its pin.
    badge.Get<Billboard>().m_NearSizeDistance = 2;
    pin.SetPosition(Vec3(0, 0, 0.5f));
    Frame();
    const float shrunk = badge.LocalScale().x;
    // At a distance of 0.5 and a near distance of 2 the scale is 0.5 / 2 = 0.25.
    EXPECT_NEAR(shrunk, 0.25f, 0.02f);
    EXPECT_NEAR(badge.LocalPosition().y, 0.5f * shrunk, 1e-4f);
}

TEST_F(SceneComponents, BillboardWithoutACameraLeavesItsObjectAlone) {
    SceneObject& object = scene.Create("Free");
    // A turned object, so that one left alone can be told from one reset to no rotation.
    object.SetRotation(FromEuler(Vec3(0, 45, 0)));
    object.Add<Billboard>();
    Frame();
    EXPECT_TRUE(Near(object.Rotation(), FromEuler(Vec3(0, 45, 0))));
}

TEST_F(SceneComponents, TrackSceneObjectCopiesTheLocalTransformEachFrame) {
    SceneObject& tracked = scene.Create("Tracked");
    SceneObject& parent = scene.Create("Elsewhere");
    // Moves the tracker's parent away from the origin, so that copying the local transform and
    // copying the world one give different results.
    parent.SetLocalPosition(Vec3(100, 0, 0));
    SceneObject& tracker = parent.CreateChild("Tracker");
    tracker.Add<TrackSceneObject>(&tracked);
    SceneObject& idle = scene.Create("Idle");
    idle.SetLocalPosition(Vec3(5, 0, 0));
    // Without an object to track, the component must leave its own object where it is.
    idle.Add<TrackSceneObject>(nullptr);

    const Placement pose{Vec3(1, 2, 3), FromEuler(Vec3(0, 90, 0)), Vec3(2)};
    tracked.SetLocal(pose);
    Frame();
    EXPECT_TRUE(Near(tracker.LocalPosition(), pose.position));
    EXPECT_TRUE(Near(tracker.LocalRotation(), pose.rotation));
    EXPECT_TRUE(Near(tracker.LocalScale(), pose.scale));
    // The parent's 100 is added to the copied 1, which shows that the local position was copied.
    EXPECT_TRUE(Near(tracker.Position(), Vec3(101, 2, 3)));

    tracked.SetLocalPosition(Vec3(-1, 0, 0));
    Frame();
    EXPECT_TRUE(Near(tracker.LocalPosition(), Vec3(-1, 0, 0)));
    EXPECT_TRUE(Near(idle.LocalPosition(), Vec3(5, 0, 0)));

    // Once the tracked object is gone the tracker stays where it was.
    tracked.DestroyNow();
    Frame();
    EXPECT_TRUE(Near(tracker.LocalPosition(), Vec3(-1, 0, 0)));
}

TEST_F(SceneComponents, FollowPositionKeepsTheOffsetInWorldSpace) {
    SceneObject& followed = scene.Create("Followed");
    SceneObject& parent = scene.Create("Turned");
    // The parent's scale of 3 would raise the follower by 3 instead of 1 if the offset were
    // applied in the parent's space.
    parent.SetLocal({Vec3(0, 0, 50), FromEuler(Vec3(0, 90, 0)), Vec3(3)});
    SceneObject& follower = parent.CreateChild("Follower");
    follower.Add<FollowPosition>(&followed, Vec3(0, 1, 0));

    followed.SetPosition(Vec3(4, 0, -2));
    Frame();
    // (4, 0, -2) plus the offset (0, 1, 0).
    EXPECT_TRUE(Near(follower.Position(), Vec3(4, 1, -2)));
    followed.SetPosition(Vec3(0, 0, 0));
    Frame();
    EXPECT_TRUE(Near(follower.Position(), Vec3(0, 1, 0)));
}

TEST_F(SceneComponents, SetSceneObjectOrderComesJustBeforeItsSibling) {
    // From before and from after the sibling.
    for (const bool startsFirst : {true, false}) {
        SCOPED_TRACE(startsFirst);
        SceneObject& parent = scene.Create("Parent");
        // Created first the mover stands before A, created last it stands after C. Both must end
        // as A, B, Mover, Target, C. Taking it out from before the target moves the target down by
        // one place, which the first case covers.
        SceneObject* mover = startsFirst ? &parent.CreateChild("Mover") : nullptr;
        parent.CreateChild("A");
        parent.CreateChild("B");
        SceneObject& target = parent.CreateChild("Target");
        parent.CreateChild("C");
        if (!mover)
            mover = &parent.CreateChild("Mover");
        mover->Add<SetSceneObjectOrder>(&target);
        Frame();
        ASSERT_EQ(mover->NextSibling(), &target);
        // Still five children, so the mover was moved and neither copied nor lost.
        EXPECT_EQ(parent.ChildCount(), 5);
        // Removed before the next pass, which builds its own "Parent" in the same scene.
        parent.DestroyNow();
    }
}

} // namespace
} // namespace Quarn
