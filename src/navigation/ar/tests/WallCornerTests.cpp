#include "navigation/ar/WallCorner.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

bool Near(const Vec3& a, const Vec3& b) {
    return glm::distance(a, b) < 1e-4f;
}

TEST(WallCornerTest, FindsWhereTwoWallsMeetTheFloor) {
    const std::optional<PlaneLine> line = IntersectPlanes({1, 0, 0}, {0, 1, 2}, {0, 0, 1}, {3, 1, 0});
    ASSERT_TRUE(line);
    EXPECT_TRUE(Near(line->point, {0, 1, 0}));
    EXPECT_TRUE(Near(line->direction, {0, -1, 0}));
    const std::optional<Vec3> corner = IntersectLineWithPlane(*line, {0, 1, 0}, {5, 0, 5});
    ASSERT_TRUE(corner);
    EXPECT_TRUE(Near(*corner, {0, 0, 0}));

    // The room's corner: wall A at x = 2 facing +x, wall B at z = 11 facing -z, the floor at 0.
    const std::optional<Vec3> room = WallCorner({1, 0, 0}, {2, 1.5f, 7}, {0, 0, -1}, {7, 2, 11}, {0, 1, 0}, {7, 0, 7});
    ASSERT_TRUE(room);
    EXPECT_TRUE(Near(*room, {2, 0, 11}));
}

TEST(WallCornerTest, WallsAtOtherAnglesStillMeetOnTheFloor) {
    // Walls at 75 degrees to each other: the line's direction is shorter than 1, and the corner stays on the floor.
    const float angle = glm::radians(75.0f);
    const Vec3 wallB{std::cos(angle), 0, std::sin(angle)};
    const std::optional<Vec3> corner = WallCorner({0, 0, 1}, {0, 2, 0}, wallB, {0, 3, 0}, {0, 1, 0}, {0, 0, 0});
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->y, 0, 1e-4f);
}

TEST(WallCornerTest, ParallelWallsMakeNoCornerAndTheirAngleIsChecked) {
    EXPECT_FALSE(IntersectPlanes({1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(IntersectPlanes({1, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(WallCorner({1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 0}));
    // A line along the floor never meets it.
    EXPECT_FALSE(IntersectLineWithPlane({{0, 1, 0}, {1, 0, 0}}, {0, 1, 0}, {0, 0, 0}));

    EXPECT_FALSE(ArePerpendicularWalls({1, 0, 0}, {1, 0, 0}, 0.3f));
    EXPECT_TRUE(ArePerpendicularWalls({1, 0, 0}, {0, 0, -1}, 0.3f));
    EXPECT_TRUE(ArePerpendicularWalls({0.3f, 0, 0}, {1, 0, 0}, 0.3f));
    EXPECT_FALSE(ArePerpendicularWalls({0.31f, 0, 0}, {1, 0, 0}, 0.3f));
}

} // namespace
} // namespace Quarn
