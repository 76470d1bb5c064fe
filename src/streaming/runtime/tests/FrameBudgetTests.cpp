#include "streaming/runtime/FrameBudget.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

int ItemsAllowed(FrameBudget budget) {
    int items = 0;
    while (items < 1000 && budget.Allows())
        ++items;
    return items;
}

TEST(FrameBudget, TheFramesShareEndsEveryBudgetButTheFirstItemAlwaysGoes) {
    EXPECT_EQ(ItemsAllowed(FrameBudget(1h)), 1000);
    EXPECT_EQ(ItemsAllowed(FrameBudget(-1s)), 1);
    {
        const FrameBudget::Frame spent(-1s);
        EXPECT_EQ(ItemsAllowed(FrameBudget(1h)), 1);
        {
            // A frame within a frame does not extend it.
            const FrameBudget::Frame inner(1h);
            EXPECT_EQ(ItemsAllowed(FrameBudget(1h)), 1);
        }
    }
    {
        const FrameBudget::Frame ample(1h);
        EXPECT_EQ(ItemsAllowed(FrameBudget(1h)), 1000);
        EXPECT_EQ(ItemsAllowed(FrameBudget(-1s)), 1);
    }
    // Once the frame is over, a budget is its own again.
    EXPECT_EQ(ItemsAllowed(FrameBudget(1h)), 1000);
}

} // namespace
} // namespace Quarn
