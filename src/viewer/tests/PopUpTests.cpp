/*
 * Brings up the modal pop-up in two ways, from the help mode and from a start-up problem, and
 * checks its title and that its positive button reads "Ok".
 */
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(PopUps, AHelpTextIsDismissedWithOk) {
    ViewerSession session;
    session.StartInABoxProject();
    ASSERT_TRUE(session.StepUntil([&] { return session.Store().stateData().toolbarsEnabled; }));

    // With help on, the click on Sync brings up a text about that button.
    session.User().Click("App Bar Right/Help");
    session.User().Click("App Bar Right/Sync");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Positive"); }));
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Sync");
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Positive"), "Ok");
}

TEST(PopUps, AStartUpWarningIsDismissedWithOk) {
    ViewerSession session;
    // The problems have to be in place before the start, which is when they are reported.
    session.platform.startupProblems = {"The preferences could not be read."};
    session.Start();
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Positive"); }));
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Start-up Warning");
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Positive"), "Ok");
}

} // namespace
} // namespace Quarn
