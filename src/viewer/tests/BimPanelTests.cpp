/*
 * Folds and unfolds the BIM panel by its toggle, measuring the height before, during and after the
 * movement to show that it is animated and can be undone.
 */
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"
#include "touch_ui/controls/ButtonControl.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(BimPanel, ItsToggleFoldsThePanelToItsHeaderAndBack) {
    ViewerSession session;
    session.services.AddProject({.id = "house", .name = "House"}).PutBox("structure", "wall").Publish();
    session.Start();
    session.GetEngine().SetDrawing(false);
    session.OpenProject("House");
    session.User().Click("Select");
    session.Step(5);
    // The panel is there to be measured only after Select has opened it.
    ASSERT_EQ(session.Store().stateData().activeSubDialog, DialogType::BimInfo);
    const auto height = [&] { return session.User().Find("BIM Panel").Size().y; };
    const float unfolded = height();
    EXPECT_FALSE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());

    session.User().Click("BIM Panel/Fold");
    // Caught in mid-movement: the height after 0.25 s must lie strictly between the unfolded one
    // and that after 0.65 s.
    session.User().Wait(0.25);
    const float halfWay = height();
    session.User().Wait(0.4);
    EXPECT_LT(halfWay, unfolded);
    EXPECT_GT(halfWay, height());
    EXPECT_LT(height(), unfolded - 250);
    EXPECT_TRUE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());

    session.User().Click("BIM Panel/Fold");
    session.User().Wait(0.6);
    // Exact equality: unfolding must end on the starting height, with no remainder from the
    // animation.
    EXPECT_EQ(height(), unfolded);
    EXPECT_FALSE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());
}

} // namespace
} // namespace Quarn
