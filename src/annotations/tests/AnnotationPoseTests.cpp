/*
 * Checks how a marker and its view are worked out from a topic's stored transforms, with and
 * without the object the topic is pinned to. CentreFrame turns an object's matrix into the frame
 * that MarkerFrame and View start from, and Placement goes the other way, from poses to values to
 * store. Expected results are either worked out by hand or are the very poses that were put in.
 */
#include "annotations/markers/AnnotationPose.h"
#include "support/base/Near.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Quarn {
namespace {

using namespace AnnotationPose;

AnnotationTransform Pose(Vec3 p, std::optional<AnnotationQuaternion> r = {}) {
    return {AnnotationPosition{p.x, p.y, p.z}, r};
}

/// An object whose centre is at (10, 0, 0) in root space, at scale 2, on the wall topic of the pinning example.
struct Pinned {
    // Scale acts before the move, so the local point (0, 0.5, 0) becomes (0, 1, 0) and then (10,
    // 1, 0), the same point as WorldTransform.
    Mat4 object = glm::translate(Mat4(1), Vec3(10, 0, 0)) * glm::scale(Mat4(1), Vec3(2));
    Topic topic{.LocalTransform = Pose({0, 0.5f, 0}),
                .WorldTransform = Pose({10, 1, 0}),
                .CameraTransform = Pose({0, 0, 5}, AnnotationQuaternion{0, 1, 0, 0})};
};

TEST(AnnotationPose, AMarkerFollowsItsObjectAndItsViewIgnoresTheObjectsScale) {
    Pinned pinned;
    const Mat4 centre = CentreFrame(pinned.object, Vec3(0));
    EXPECT_TRUE(NearlyEqual(MarkerFrame(pinned.topic, centre).position, Vec3(10, 1, 0)));

    // The camera offset of 5 is added unscaled; at the object's scale of 2 the view would land at
    // z = 10. The quaternion (0, 1, 0, 0) is a half turn about y, so forward comes out reversed.
    const Frame view = View(pinned.topic, centre);
    EXPECT_TRUE(NearlyEqual(view.position, Vec3(10, 1, 5)));
    EXPECT_TRUE(NearlyEqual(view.rotation * k_Forward, Vec3(0, 0, -1)));

    // Multiplying on the left moves the object 3 in root space; on the right, its scale would make
    // that 6.
    const Mat4 moved = CentreFrame(glm::translate(Mat4(1), Vec3(3, 0, 0)) * pinned.object, Vec3(0));
    EXPECT_TRUE(NearlyEqual(MarkerFrame(pinned.topic, moved).position, Vec3(13, 1, 0)));
    EXPECT_TRUE(NearlyEqual(View(pinned.topic, moved).position, Vec3(13, 1, 5)));
    // Removed: back to the stored pose.
    EXPECT_TRUE(NearlyEqual(MarkerFrame(pinned.topic, std::nullopt).position, Vec3(10, 1, 0)));
}

TEST(AnnotationPose, WhatIsStoredGivesTheSameMarkerAndViewBack) {
    const Mat4 object =
        glm::translate(Mat4(1), Vec3(4, 2, -1)) * glm::mat4_cast(AngleAxis(30, k_Up)) * glm::scale(Mat4(1), Vec3(2));
    const Mat4 centre = CentreFrame(object, Vec3(0.5f, 0, 0));
    const Frame marker{{5, 3, 0}, AngleAxis(10, k_Right)};
    const Frame camera{{5, 4, -6}, LookRotation(Vec3(0, -1, 6))};
    // The same bound must go into Placement and come back through MarkerFrame and View, once with
    // an object and once without.
    for (const auto& bound : {std::optional<Mat4>(centre), std::optional<Mat4>()}) {
        const AnnotationPlacement placement =
            AnnotationPose::Placement(marker, camera, bound, "architecture", "wall-7");
        const auto q = [](Quat r) { return AnnotationQuaternion{r.x, r.y, r.z, r.w}; };
        const Topic topic{.LocalTransform = Pose(placement.LocalPosition, q(placement.LocalRotation)),
                          .WorldTransform = Pose(placement.WorldPosition, q(placement.WorldRotation)),
                          .CameraTransform = Pose(placement.CameraPosition, q(placement.CameraRotation))};
        EXPECT_TRUE(NearlyEqual(MarkerFrame(topic, bound).position, marker.position));
        EXPECT_TRUE(NearlyEqual(View(topic, bound).position, camera.position));
        EXPECT_TRUE(NearlyEqual(View(topic, bound).rotation, camera.rotation));
    }
}

TEST(AnnotationPose, MissingOrZeroRotationsAreNoneAndOthersAreNormalised) {
    // Quat takes w first while AnnotationQuaternion takes it last, so Quat(0, 0, 1, 0) is {0, 2,
    // 0, 0} brought to length 1.
    const std::pair<std::optional<AnnotationTransform>, Quat> cases[] = {
        {std::nullopt, k_NoRotation},
        {AnnotationTransform{}, k_NoRotation},
        {Pose({1, 2, 3}, AnnotationQuaternion{}), k_NoRotation},
        {Pose({1, 2, 3}, AnnotationQuaternion{0, 0.7f, 0, 0.7f}), AngleAxis(90, k_Up)},
        {Pose({1, 2, 3}, AnnotationQuaternion{0, 2, 0, 0}), Quat(0, 0, 1, 0)},
    };
    for (const auto& [transform, rotation] : cases)
        EXPECT_TRUE(NearlyEqual(RotationOf(transform), rotation));
    EXPECT_EQ(PositionOf(std::nullopt), Vec3(0));
    EXPECT_EQ(PositionOf(AnnotationTransform{}), Vec3(0));
}

} // namespace
} // namespace Quarn
