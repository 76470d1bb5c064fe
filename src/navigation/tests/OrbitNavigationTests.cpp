#include "navigation/tests/NavigationTest.h"
#include "support/base/Near.h"

namespace Quarn {
namespace {

using OrbitNavigationTest = NavigationTest;

TEST_F(OrbitNavigationTest, HomeFramesTheModelFromTheSouth) {
    Start();
    EXPECT_TRUE(Near(Position(), {7, 5.090f, -2.862f}));
    EXPECT_TRUE(Near(Angles(), {20, 0}));
    EXPECT_NEAR(Distance(), 10.495f, k_Tolerance);
}

} // namespace
} // namespace Quarn
