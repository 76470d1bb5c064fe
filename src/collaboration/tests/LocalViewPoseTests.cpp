#include "collaboration/store/LocalViewPose.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRRig.h"
#include "engine/xr/XRSystem.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

void ExpectPose(const std::optional<ViewPose>& pose, const Vec3& position, const Quat& rotation) {
    ASSERT_TRUE(pose.has_value());
    EXPECT_LT(glm::distance(pose->position, position), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(pose->rotation, rotation)), 0.9999f);
}

TEST(LocalViewPose, ComesFromTheCameraTheWalkerOrTheHeadsetRig) {
    Scene scene;
    EXPECT_FALSE(LocalViewPose(scene, {}).has_value()) << "nothing to look through";

    // The walker turns; its head carries the camera, looks down and bobs.
    SceneObject& walker = scene.Create("Walker");
    walker.SetPosition({5, 0.9f, 5});
    walker.SetRotation(FromEuler({0, 90, 0}));
    SceneObject& head = walker.CreateChild("Head");
    head.SetLocalPosition({0, 0.7f, 0.02f});
    head.SetLocalRotation(FromEuler({30, 0, 0}));
    head.Add<Camera>();

    ExpectPose(LocalViewPose(scene, {}), head.Position(), head.Rotation());
    ExpectPose(LocalViewPose(scene, {.walking = true}), {5, 0.9f, 5}, FromEuler({0, 90, 0}));
    // VR without its rig yet looks through the camera.
    ExpectPose(LocalViewPose(scene, {.inVR = true}), head.Position(), head.Rotation());

    // The rig stands on the floor, turned; its camera is raised by the runtime's height. Its turn counts once.
    SceneObject& rigObject = scene.Create("Rig");
    XRRig& rig = rigObject.Add<XRRig>(scene.System<XRSystem>());
    rigObject.SetPosition({2, 0, -1});
    rigObject.SetRotation(FromEuler({0, 90, 0}));
    rig.SetCameraYOffset(1.6f);
    ExpectPose(LocalViewPose(scene, {.inVR = true}), {2, 1.6f, -1}, FromEuler({0, 90, 0}));
}

} // namespace
} // namespace Quarn
