/*
 * Checks where an annotation marker stands as the object it is pinned to appears, moves and goes.
 * A small in-memory database hands the marker its binding, and the tests raise the database's
 * update event themselves. After each change a frame is stepped before the position is read.
 * Positions are compared in the marker root's space, which is shifted from the world's, so that
 * mixing up the two spaces shows.
 */
#include "annotations/markers/AnnotationsIndicatorController.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/nodes/tracker/ISyncObjectBindingDatabase.h"
#include "support/base/Near.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <gtest/gtest.h>

#include <map>

namespace Quarn {
namespace {

// Stands in for the streaming database: lookups read a plain map, and a key that is not in it
// gives an empty handle. Changing the map raises no event.
class Bindings final : public ISyncObjectBindingDatabase {
public:
    Handle<SyncObjectBinding> Get(const StreamKey& key) const override {
        const auto found = bound.find(key);
        return found == bound.end() ? Handle<SyncObjectBinding>() : found->second;
    }

    std::map<StreamKey, Handle<SyncObjectBinding>> bound;
};

AnnotationTransform Pose(Vec3 p, std::optional<AnnotationQuaternion> r = {}) {
    return {AnnotationPosition{p.x, p.y, p.z}, r};
}

/// A wall whose centre is at (10, 0, 0), at scale 2, and a marker root that is not where the world's origin is.
class AnnotationMarker : public testing::Test {
protected:
    AnnotationMarker() {
        root.SetLocal({Vec3(0, 0, 100), k_NoRotation, Vec3(1)});
        // The z of 100 equals the root's, so in the root's space the wall is at (10, 0, 0).
        wall.SetLocal({Vec3(10, 0, 100), k_NoRotation, Vec3(2)});
        wall.Add<MeshVisual>(Primitives::Cube());
        binding.streamKey = key;
        bindings.bound[key] = binding;
    }

    // Initializes a marker with its own copy of the topic, so later changes to the fixture's topic
    // do not reach it. The caller steps a frame before looking at the result.
    AnnotationsIndicatorController& Marker(const Topic& topic) {
        SceneObject& object = root.CreateChild("Marker");
        object.Add<MeshVisual>(Primitives::Sphere(), std::make_shared<Material>());
        auto& marker = object.Add<AnnotationsIndicatorController>();
        marker.Initialize(std::make_shared<const Topic>(topic), &bindings);
        return marker;
    }

    void Frame() { scene.Step(1.0f / 60); }

    /// In the marker root's space.
    Vec3 Where(const AnnotationsIndicatorController& marker) const { return marker.Owner().LocalPosition(); }

    // Declared first because the members below are created from it in this order; the binding also
    // needs the wall to exist.
    Scene scene;
    SceneObject& root = scene.Create("AnnotationsRoot");
    SceneObject& wall = scene.Create("wall");
    StreamKey key = StreamKey::FromSyncId<SyncObjectInstance>("S", SyncId("wall"));
    SyncObjectBinding& binding = wall.Add<SyncObjectBinding>();
    Bindings bindings;
    // The local and world poses agree at first: the local height of 0.5 at scale 2 is 1 above the
    // wall's centre, which gives (10, 1, 0).
    Topic topic{.SourceId = "S",
                .SyncObjectId = "wall",
                .LocalTransform = Pose({0, 0.5f, 0}),
                .WorldTransform = Pose({10, 1, 0}),
                .CameraTransform = Pose({0, 0, 5}, AnnotationQuaternion{0, 1, 0, 0})};
};

TEST_F(AnnotationMarker, FollowsItsObjectAndFallsBackToTheStoredPoseWhenItGoes) {
    auto& marker = Marker(topic);
    Frame();
    ASSERT_TRUE(marker.IsBound());
    EXPECT_TRUE(NearlyEqual(Where(marker), Vec3(10, 1, 0)));
    // The stored view is relative to the marker: (10, 1, 0) plus (0, 0, 5) is (10, 1, 5). Its
    // rotation is a half turn about the y axis, so forward points along negative z.
    const auto view = marker.ComputeCameraPositionAndRotation();
    EXPECT_TRUE(NearlyEqual(view.position, Vec3(10, 1, 5)));
    EXPECT_TRUE(NearlyEqual(view.rotation * k_Forward, Vec3(0, 0, -1)));

    // Only now do the two poses differ, which shows that the marker follows the wall rather than
    // the stored pose.
    wall.SetLocalPosition(Vec3(13, 0, 100));
    Frame();
    EXPECT_TRUE(NearlyEqual(Where(marker), Vec3(13, 1, 0)));

    wall.DestroyNow();
    // The event with an empty handle reports the loss. The marker then goes back to the stored x
    // of 10 instead of staying at 13.
    bindings.onSyncObjectBindingUpdated.Raise(key, Handle<SyncObjectBinding>());
    Frame();
    EXPECT_FALSE(marker.IsBound());
    EXPECT_TRUE(NearlyEqual(Where(marker), Vec3(10, 1, 0)));
}

TEST_F(AnnotationMarker, AnObjectWithoutMeshesOrAnotherObjectsBindingLeavesItUnbound) {
    // The binding stays in the database; only the mesh is gone, and that is enough to leave the
    // marker unbound.
    wall.Get<MeshVisual>().DestroyNow();
    auto& marker = Marker(topic);
    Frame();
    EXPECT_FALSE(marker.IsBound());
    EXPECT_TRUE(NearlyEqual(Where(marker), Vec3(10, 1, 0)));

    Topic elsewhere = topic;
    elsewhere.SyncObjectId = "door";
    elsewhere.WorldTransform = Pose({1, 2, 3});
    marker.SetTopic(std::make_shared<const Topic>(elsewhere));
    // The event carries the wall's key while the topic now names the door, so the marker must
    // ignore it and stand at the new topic's pose.
    bindings.onSyncObjectBindingUpdated.Raise(key, Handle<SyncObjectBinding>(binding));
    Frame();
    EXPECT_FALSE(marker.IsBound());
    EXPECT_TRUE(NearlyEqual(Where(marker), Vec3(1, 2, 3)));
}

} // namespace
} // namespace Quarn
