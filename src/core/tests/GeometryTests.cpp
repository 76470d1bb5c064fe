/*
 * Pins down the signs, units and edge cases of the geometry types by comparing small worked cases,
 * within a tolerance where rounding matters.
 */
#include "core/Geometry.h"
#include "support/base/Near.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Quarn {
namespace {

TEST(Rotations, FollowTheConventionsOfSpace) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * k_Forward, k_Right));
    // A positive pitch looks down, which is why the direction {1, -1, 0} below gives a pitch of 45
    // and a yaw of 90.
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * k_Forward, -k_Up));
    EXPECT_TRUE(Near(LookRotation({1, -1, 0}), FromEuler({45, 90, 0})));
    EXPECT_NEAR(SignedAngle(k_Forward, k_Right, k_Up), 90, 1e-3);

    // At pitches of 90 and 270 yaw and roll turn about the same axis, so many triples fit; the one
    // with no roll is expected.
    for (const Vec3 angles : {Vec3(20, 300, 45), Vec3(350, 0, 0), Vec3(90, 30, 0), Vec3(270, 200, 0)})
        EXPECT_TRUE(Near(ToEuler(FromEuler(angles)), angles, 0.01f));
}

TEST(Rotations, DegenerateInputsGiveNoNaN) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(Normalized(Quat{}), k_NoRotation);
    EXPECT_EQ(LookRotation(Vec3(0)), k_NoRotation);
    EXPECT_EQ(Angle(Vec3(0), k_Up), 0);
    EXPECT_TRUE(Near(LookRotation(k_Up) * k_Forward, k_Up));
    // Opposite vectors have no single axis between them, so one must be chosen.
    EXPECT_TRUE(Near(RotationBetween(k_Up, -k_Up) * k_Up, -k_Up));
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    // The half goes to the even 2, not up to 3.
    EXPECT_EQ(RoundToInt(2.5), 2);
}

TEST(Placement, SurvivesATripThroughAMatrixEvenWhenMirrored) {
    // A matrix shows that it mirrors but not along which axis; the scale returns unchanged because
    // the mirroring is put on x.
    const Placement placement{{1, 2, 3}, FromEuler({10, 70, 30}), {-2, 3, 4}};
    const Placement back = Placement::FromMatrix(placement.ToMatrix());
    EXPECT_TRUE(Near(back.rotation, placement.rotation));
    EXPECT_TRUE(Near(back.scale, placement.scale));
}

TEST(Bounds, TransformsWholeAndMeetsRaysAndFrusta) {
    const Bounds cube{Vec3(-1), Vec3(1)};
    const auto turned = cube.Transformed(Placement{{5, 0, 0}, FromEuler({0, 45, 0})}.ToMatrix());
    // Turned by 45 degrees, the cube reaches √2 along x and z: 5 + 1.414 = 6.414.
    EXPECT_TRUE(Near(turned.max, {6.414f, 1, 1.414f}));

    // The ray grazes the top face, which counts as a hit, and enters at z = -1, 4 from its start.
    EXPECT_EQ(cube.Intersect({{0, 1, -5}, k_Forward}), 4);
    EXPECT_EQ(cube.Intersect({Vec3(0), k_Forward}), 0);
    EXPECT_EQ(cube.Intersect({{0, 0, 5}, k_Forward}), std::nullopt);

    // With a 90 degree view, the frustum reaches 10 to each side at depth 10, so a box centred at
    // x = 11 overlaps it without being contained.
    const auto frustum = Frustum::FromMatrix(glm::perspectiveLH_NO(k_Pi / 2, 1.0f, 0.1f, 100.0f));
    EXPECT_TRUE(frustum.Contains(Bounds::Around({0, 0, 10}, Vec3(2))));
    EXPECT_TRUE(frustum.Overlaps(Bounds::Around({11, 0, 10}, Vec3(2))));
    EXPECT_FALSE(frustum.Contains(Bounds::Around({11, 0, 10}, Vec3(2))));
    EXPECT_FALSE(frustum.Overlaps(Bounds::Around({0, 0, -10}, Vec3(2))));
}

} // namespace
} // namespace Quarn
