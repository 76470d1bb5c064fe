#include "app/state/UIStateManager.h"
#include "engine/ScreenFacts.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(AutomaticQuality, RisesWhenFramesKeepUpWithTheDisplay) {
    ViewerSession session;
    session.Start({.size = {640, 360}});
    // The frames are 20 ms long, as fast as a display of 50 Hz lets them be, and slower than the raising threshold.
    session.GetEngine().SetDrawing(false);
    ScreenFacts& screen = session.GetScene().System<ScreenFacts>();
    const auto level = [&] { return session.Store().applicationStateData().qualityStateData.qualityLevel; };
    const int start = level();
    ASSERT_LT(start, 2);

    screen.refreshRate = 144;
    session.Step(400);
    EXPECT_EQ(level(), start);

    screen.refreshRate = 50;
    session.Step(400);
    EXPECT_EQ(level(), start + 1);
}

} // namespace
} // namespace Quarn
