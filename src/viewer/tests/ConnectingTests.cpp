/*
 * Runs a viewer session through its user interface while the services behind it hang, stop or give
 * unusable data, and checks where the user ends up. The fixture publishes one project and starts
 * the session, so each test begins on the project list and breaks something only then. Checks pair
 * what the user sees with what the store holds, since a pop-up alone would not show that the
 * half-opened project was dropped.
 */
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class Connecting : public testing::Test {
protected:
    Connecting() {
        session.services.AddProject({.id = "tower", .name = "Tower"})
            .PutBox("structure", "wall")
            .PutBox("structure", "floor", Vec3(2, 0, 0))
            .Publish();
        session.Start();
    }

    bool HasOpenProject() { return session.Store().projectStateData().HasOpenProject(); }

    ViewerSession session;
};

TEST_F(Connecting, TheWindowGoesOnWhileTheSyncServerDoesNotAnswer) {
    // Held before the click, because the click is what sets off the probe.
    session.services.calls.Hold("HealthCheck");
    session.User().ClickText("Tower");
    session.Step(3);
    ASSERT_EQ(session.services.calls.HeldCount(), 1) << "The probe of the sync server is not waiting";
    EXPECT_TRUE(HasOpenProject());
    EXPECT_TRUE(session.User().ShowsText("Opening Tower..."));

    // The user is not held up: the account dialog opens, and the list comes back.
    session.User().Click("Profile");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("Account/Logout"); }));
    session.User().Click("Profile");
    session.User().Click("Projects");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().ShowsText("Last updated"); }));
    // Still the same single held call, so the dialog and the list both came up while the probe was
    // unanswered.
    EXPECT_EQ(session.services.calls.HeldCount(), 1);

    // Back on the project, it streams as soon as the server answers.
    session.services.calls.Restore();
    // The calls are restored first, or this open would wait as well. The 2 stands for the wall and
    // the floor put in by the fixture.
    session.OpenProject("Tower", 2);
    EXPECT_EQ(session.SceneObjectCount(), 2);
}

TEST_F(Connecting, AnOpenThatCannotConnectEndsOnTheListWithItsReason) {
    // Stopped only after the session has started, so Tower is already listed and can be clicked.
    session.services.syncServer.Stop();
    session.User().ClickText("Tower");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Title"); }));
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Connection Failed");
    EXPECT_FALSE(HasOpenProject());
    EXPECT_EQ(session.Store().stateData().activeDialog, DialogType::LandingScreen);
}

TEST(OpeningFailure, AnyFailureOfAnOpenEndsOnTheListWithAPopUp) {
    // A server that lists a project of this device's own sync service under no name: its folder cannot be named.
    ViewerSession session({.machineName = ""});
    session.services.AddProject({.id = "annex", .name = "Annex", .host = HostKind::Local})
        .PutBox("structure", "wall")
        .Publish();
    session.Start();

    session.User().ClickText("Annex");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Title"); }));
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Processing Error");
    EXPECT_FALSE(session.Store().projectStateData().HasOpenProject());
    EXPECT_EQ(session.Store().stateData().activeDialog, DialogType::LandingScreen);
    EXPECT_FALSE(session.User().ShowsText("Opening Annex..."));
}

} // namespace
} // namespace Quarn
