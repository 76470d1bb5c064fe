/*
 * Exercises the landing screen's project list through refreshes, sign-outs, a change of navigation
 * mode and a server that does not answer. The fixture publishes cloud projects and reads the
 * store's state. Tests add their first projects before starting the session, act through the user
 * driver, and wait on the store or the screen, since lists arrive some frames after the request.
 */
#include "app/shell/screens/LandingScreenUIController.h"
#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class ProjectList : public testing::Test {
protected:
    void AddProject(const std::string& id, const std::string& name) {
        session.services.AddProject({.id = id, .name = name, .host = HostKind::Cloud})
            .PutBox("structure", "box")
            .Publish();
    }
    const UIStateData& State() { return session.Store().stateData(); }
    const SessionState& Session() { return session.Store().sessionStateData().sessionState; }
    // The store can name the dialog before its table is visible, so both are required.
    bool IsLandingScreenUp() {
        return State().activeDialog == DialogType::LandingScreen && session.User().IsShown("Landing Screen/Table");
    }

    ViewerSession session;
};

TEST_F(ProjectList, ATapOnTheOpenProjectAfterARefreshOnlyLeavesTheList) {
    AddProject("tower", "Tower");
    session.Start();
    session.OpenProject("Tower");
    // Kept to compare objects, not names: a project opened again would have the same name but be
    // another object.
    const RuntimeProjectPtr open = session.Store().projectStateData().activeProject;
    ASSERT_TRUE(session.StepUntil([&] { return State().toolbarsEnabled; }));

    session.User().Click("Projects");
    ASSERT_TRUE(session.StepUntil([&] { return IsLandingScreenUp(); }));
    session.User().Click("Refresh");
    // The list comes back with new objects for the same projects.
    ASSERT_TRUE(session.StepUntil([&] {
        // Without the comparison with the open project, the old list of one room would satisfy
        // this wait at once.
        return Session().rooms.size() == 1 && Session().rooms[0].project != open &&
               State().progressData.progressState == ProgressState::NoPendingRequest;
    }));
    session.Step(5);

    session.User().Click("Project Row/Title");
    session.Step(10);
    EXPECT_EQ(State().activeDialog, DialogType::None);
    EXPECT_EQ(session.Store().projectStateData().activeProject.get(), open.get()) << "the project was opened again";
}

TEST_F(ProjectList, SigningOutAndInAgainLeavesNoListenersOfTheOldRowsBehind) {
    AddProject("tower", "Tower");
    AddProject("hall", "Hall");
    session.Start();
    const auto& landing = *session.GetScene().FindComponent<LandingScreenUIController>();
    ASSERT_EQ(landing.ShownRows().size(), 2u);
    // The baseline is taken with both rows shown, the same state that each round returns to.
    const std::size_t listening = landing.SubscriptionCount();

    // Listeners left by the old rows would raise the count in each round, and the second shows
    // whether they pile up.
    for (int round = 0; round < 2; ++round) {
        session.User().Click("Profile");
        session.User().Click("Account/Logout");
        ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("Login Screen/Card/Login"); }));
        session.User().Click("Login Screen/Card/Login");
        session.SignInThroughBrowser("ada");
        ASSERT_TRUE(session.StepUntil([&] { return landing.ShownRows().size() == 2; })) << "round " << round;
        EXPECT_EQ(landing.SubscriptionCount(), listening) << "round " << round;
    }
}

TEST_F(ProjectList, InVRTheLandingScreenStandsHigher) {
    AddProject("tower", "Tower");
    session.Start();
    const Widget& screen = session.User().Find("Landing Screen");
    const auto setMode = [&](NavigationMode mode) {
        // The state is copied and only its mode changed, so the other navigation settings are
        // dispatched as they were.
        NavigationState navigation = State().navigationState;
        navigation.navigationMode = mode;
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
        session.Step(2);
    };

    setMode(NavigationMode::VR);
    EXPECT_FLOAT_EQ(screen.OffsetMax().y, LandingScreenUIController::k_VRLayoutOffsetUp);
    // Only the upper offset depends on the mode, and going back to orbit must reset it to 0.
    EXPECT_FLOAT_EQ(screen.OffsetMin().y, 0);
    setMode(NavigationMode::Orbit);
    EXPECT_FLOAT_EQ(screen.OffsetMax().y, 0);
    EXPECT_FLOAT_EQ(screen.OffsetMin().y, 0);
}

TEST_F(ProjectList, ARefreshAfterAStalledOneComesBackWithTheNewList) {
    session.services.AddProject({.id = "tower", .name = "Tower"}).PutBox("structure", "wall").Publish();
    session.Start();

    // The hold is set before the click so that this refresh is caught. A held count of 1 shows
    // that the call has arrived, and 0 that it has ended without an answer.
    session.services.calls.Hold("ListProjects");
    session.User().Click("Refresh");
    ASSERT_TRUE(session.StepUntil([&] { return session.services.calls.HeldCount() == 1; }));
    // The server never answers: the call gives up, and the list that the viewer had stays.
    ASSERT_TRUE(session.StepUntil([&] { return session.services.calls.HeldCount() == 0; }));
    EXPECT_TRUE(session.User().ShowsText("Tower"));

    // Lifted before the next refresh, which would otherwise be held as well.
    session.services.calls.Restore();
    session.services.AddProject({.id = "annex", .name = "Annex"}).PutBox("structure", "wall").Publish();
    session.User().Click("Refresh");
    EXPECT_TRUE(session.StepUntil([&] { return session.User().ShowsText("Annex"); }));
}

} // namespace
} // namespace Quarn
