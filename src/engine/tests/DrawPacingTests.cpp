#include "engine/DrawPacing.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using Clock = DrawPacing::Clock;

const Mat4 k_Still(1);
const Mat4 k_Moved = glm::translate(Mat4(1), Vec3(0, 0, 1));

TEST(DrawPacing, AStillPictureIsDrawnAgainOnlyWhenSomethingInItChangesOrInputCame) {
    DrawPacing pacing;
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 1, start));
    EXPECT_FALSE(pacing.ShouldDraw(k_Still, 1, start + 10ms));
    EXPECT_TRUE(pacing.IsIdle());

    // The key changed; then it was left as drawing changed it.
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 2, start + 20ms));
    EXPECT_FALSE(pacing.IsIdle());
    pacing.NoteDrawn(3);
    EXPECT_FALSE(pacing.ShouldDraw(k_Still, 3, start + 30ms));

    // A change noted by hand holds until a frame is drawn.
    pacing.NoteChange();
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 3, start + 40ms));
    EXPECT_FALSE(pacing.ShouldDraw(k_Still, 3, start + 50ms));

    // The camera moved.
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 3, start + 60ms));
    EXPECT_FALSE(pacing.ShouldDraw(k_Moved, 3, start + 70ms));

    // Input came: every frame is drawn for a while.
    pacing.NoteInput(start + 80ms);
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 3, start + 90ms));
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 3, start + 80ms + DrawPacing::k_AfterInput));
    EXPECT_FALSE(pacing.ShouldDraw(k_Moved, 3, start + 81ms + DrawPacing::k_AfterInput));
}

TEST(DrawPacing, AFillingSceneIsRedrawnOnlyWhenItsPictureIsOldUnlessTheCameraMovesOrInputCame) {
    DrawPacing pacing;
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 1, start));

    // Filling, with its changes: the picture waits until it is old, and the loop does not wait meanwhile.
    pacing.NoteFilling();
    EXPECT_FALSE(pacing.ShouldDraw(k_Still, 2, start + 100ms));
    EXPECT_FALSE(pacing.IsIdle());
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 3, start + DrawPacing::k_FillingRedraw + 1ms));

    // What filled last is drawn once the filling stops.
    pacing.NoteFilling();
    EXPECT_FALSE(pacing.ShouldDraw(k_Still, 4, start + 300ms));
    EXPECT_TRUE(pacing.ShouldDraw(k_Still, 4, start + 310ms));

    // The camera moved.
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 5, start + 320ms));

    // Input came lately: every frame is drawn for a while, then the picture may wait again.
    pacing.NoteInput(start + 330ms);
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 6, start + 340ms));
    const Clock::time_point later = start + 330ms + DrawPacing::k_AfterInput + 1ms;
    pacing.NoteFilling();
    EXPECT_TRUE(pacing.ShouldDraw(k_Moved, 7, later));
    pacing.NoteFilling();
    EXPECT_FALSE(pacing.ShouldDraw(k_Moved, 8, later + 10ms));
}

} // namespace
} // namespace Quarn
