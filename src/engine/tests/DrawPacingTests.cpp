#include "engine/DrawPacing.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using Clock = DrawPacing::Clock;

TEST(DrawPacing, AFillingSceneIsRedrawnOnlyWhenItsPictureIsOldUnlessTheCameraMovesOrInputCame) {
    DrawPacing pacing;
    const Clock::time_point start = Clock::now();
    const Mat4 still(1);
    EXPECT_TRUE(pacing.ShouldDraw(still, start));

    // Filling, with nothing else going on: the picture waits until it is old.
    pacing.NoteFilling();
    EXPECT_FALSE(pacing.ShouldDraw(still, start + 100ms));
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(still, start + DrawPacing::k_FillingRedraw + 1ms));

    // A frame without filling is always drawn.
    EXPECT_TRUE(pacing.ShouldDraw(still, start + 300ms));

    // The camera moved.
    pacing.NoteFilling();
    const Mat4 moved = glm::translate(Mat4(1), Vec3(0, 0, 1));
    EXPECT_TRUE(pacing.ShouldDraw(moved, start + 310ms));

    // Input came lately: every frame is drawn for a while, then the picture may wait again.
    pacing.NoteInput(start + 320ms);
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(moved, start + 330ms));
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(moved, start + 340ms));
    const Clock::time_point later = start + 320ms + DrawPacing::k_AfterInput + 1ms;
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(moved, later));
    pacing.NoteFilling();
    EXPECT_FALSE(pacing.ShouldDraw(moved, later + 10ms));
}

} // namespace
} // namespace Quarn
