/*
 * Runs the landing screen's project list through the whole shell: search, tabs, sorting, opening
 * projects, the option pop-up and the column widths. Tests act through simulated clicks and typing
 * or dispatched actions, step the shell until the result is in place, then read the rows, the
 * store and the recorded actions. The recorder is cleared just before a step whose actions matter,
 * so that earlier ones aren't counted.
 */
#include "app/shell/tests/ShellFixture.h"

#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class LandingScreen : public ShellFixture {
protected:
    // The ages make the order and the date texts predictable: 90 seconds reads as one minute, 72
    // hours as 3 days and 75 days as 2 months. The name with a tag in it shows whether titles are
    // displayed literally.
    void SetUpList() {
        AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
        AddProject("Atrium", HostKind::Local, std::chrono::duration_cast<Duration>(75 * 24h), std::nullopt);
        AddProject("Cab<b>", HostKind::Network, std::chrono::duration_cast<Duration>(90s));
        Launch();
        SignIn();
    }

    // Counts since the last actions.Clear(), not since the start of the test.
    int FilterCount() const {
        return static_cast<int>(std::ranges::count(actions.Types(), ActionTypes::SetLandingScreenFilter));
    }
};

// The list starts with the newest project first and the "All" tab on. The steps build on each
// other, so the tab, search text and sort order of one part are still in force in the next.
TEST_F(LandingScreen, ListsSearchesFiltersAndSorts) {
    SetUpList();
    EXPECT_THAT(RowNames(), ElementsAre("Cab<b>", "Banana", "Atrium"));
    EXPECT_EQ(Row("Cab<b>").TitleText(), "Cab<b>");
    EXPECT_EQ(Row("Cab<b>").DateText(), "one minute ago");
    EXPECT_EQ(Row("Banana").DateText(), "3 days ago");
    EXPECT_EQ(Row("Atrium").DateText(), "2 months ago");
    EXPECT_EQ(Row("Atrium").OrganizationText(), "-");
    EXPECT_EQ(Row("Atrium").projectServerType(), ProjectServerType::None);
    const auto chosenTabs = [&] {
        std::vector<bool> on;
        for (const char* tab : {"Tabs/All", "Tabs/Local", "Tabs/Network", "Tabs/Cloud"})
            on.push_back(user.Get<Button>(tab).IsOn());
        return on;
    };
    EXPECT_EQ(chosenTabs(), (std::vector{true, false, false, false}));

    user.Click("Tabs/Cloud");
    Step(2);
    // Atrium passes the Cloud tab as well, although it was added with a local host: its row
    // reports no server type.
    EXPECT_THAT(RowNames(), ElementsAre("Banana", "Atrium"));
    EXPECT_EQ(chosenTabs(), (std::vector{false, false, false, true}));

    actions.Clear();
    user.TypeInto("Top/Search", "an");
    Step(6);
    // Typing doesn't filter at once. Nothing is sent within 6 steps, and by 18 steps exactly one
    // filter action has gone out for the whole text.
    EXPECT_EQ(FilterCount(), 0);
    Step(12);
    EXPECT_EQ(FilterCount(), 1);
    EXPECT_THAT(RowNames(), ElementsAre("Banana"));
    // "an" is found in "Banana" at positions 1 and 3, counted from 0, and each mark is 2
    // characters long.
    EXPECT_THAT(Row("Banana").TitleMarks(), ElementsAre(TextRange{1, 2}, TextRange{3, 2}));

    user.TypeInto("Top/Search", "");
    // The wait is longer than the 18 steps that sufficed above, so the emptied search has taken
    // effect before the tab and the header are clicked.
    Step(20);
    user.Click("Tabs/All");
    user.Click("Header/Name");
    Step(2);
    EXPECT_THAT(RowNames(), ElementsAre("Atrium", "Banana", "Cab<b>"));
    EXPECT_TRUE(Row("Atrium").TitleMarks().empty());

    // Surplus rows stay hidden: a removed project does not come back with the filter.
    services.projects.Remove("Banana-id");
    Dispatcher::Dispatch(ActionTypes::RefreshProjectList);
    // The refresh takes a varying number of steps, so the test waits for the session to drop to
    // two rooms before it looks at the rows.
    ASSERT_TRUE(StepUntil([&] { return Session().rooms.size() == 2; }));
    Step(3);
    EXPECT_THAT(RowNames(), ElementsAre("Atrium", "Cab<b>"));
    user.Click("Tabs/Cloud");
    Step(2);
    EXPECT_THAT(RowNames(), ElementsAre("Atrium"));
}

TEST_F(LandingScreen, OpeningAnotherProjectClosesTheFirst) {
    SetUpList();
    ClickRow("Banana");
    ASSERT_TRUE(StepUntil([&] { return store->projectStateData().activeProject->name() == "Banana"; }));
    Step(10);
    user.Click("Projects");
    Step(2);
    ASSERT_EQ(store->stateData().activeDialog, DialogType::LandingScreen);

    actions.Clear();
    ClickRow("Cab<b>");
    // The exact order matters: the open project is closed, with its status message, before the
    // dialogs close and the next one opens.
    EXPECT_THAT(actions.Types(),
                ElementsAre(ActionTypes::DisableWalk, ActionTypes::SetStatusMessage, ActionTypes::CloseProject,
                            ActionTypes::SetStatusMessage, ActionTypes::CloseAllDialogs, ActionTypes::OpenProject,
                            ActionTypes::SetMeasureToolOptions));
    EXPECT_THAT(StatusTexts(), ElementsAre("Closing Banana...", "Opening Cab<b>..."));
    ASSERT_TRUE(StepUntil([&] { return store->projectStateData().activeProject->name() == "Cab<b>"; }));

    // The open project's row leaves the list for the project, and does nothing else.
    user.Click("Projects");
    Step(2);
    actions.Clear();
    ClickRow("Cab<b>");
    // A single action proves that clicking the open project's row neither closes nor reloads it.
    ASSERT_EQ(actions.payloads.size(), 1u);
    EXPECT_EQ(actions.payloads[0].ActionType, ActionTypes::OpenDialog);
    EXPECT_EQ(actions.payloads[0].As<DialogType>(), DialogType::None);
}

TEST_F(LandingScreen, OptionPopUpFollowsTheRowAndLogoutClearsIt) {
    SetUpList();
    // The click goes to the screen position of the options button inside Atrium's row, since each
    // row has a widget of that name.
    user.Click(Row("Atrium").GetWidget().Find("Collaborators/Options")->ScreenRect().Center());
    Step(2);
    ASSERT_TRUE(user.IsShown("Project Options"));
    // The pop-up writes "None" for the missing organization, where the row shows "-".
    EXPECT_EQ(user.TextOf("Project Options/Organization"), "None");
    EXPECT_TRUE(user.Get<Button>("Project Options/Buttons/Download").IsInteractable());
    EXPECT_FALSE(user.Get<Button>("Project Options/Buttons/Delete").IsInteractable());

    Dispatcher::Dispatch(ActionTypes::Logout);
    ASSERT_TRUE(StepUntil([&] { return Session().loggedState == LoginState::LoggedOut; }));
    Step(3);
    EXPECT_FALSE(user.IsShown("Project Options"));
    // Logging out empties the list as well as closing the pop-up. The sign-in afterwards has to
    // bring all three rows back in the default order.
    EXPECT_TRUE(landing->ShownRows().empty());
    SignIn();
    EXPECT_THAT(RowNames(), ElementsAre("Cab<b>", "Banana", "Atrium"));
}

TEST_F(LandingScreen, ColumnsFollowTheScreen) {
    AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
    Launch();
    SignIn();
    // Sets the screen size and steps three times, so that the display record and the columns are
    // up to date when the widths are returned.
    const auto resize = [&](IVec2 size) {
        scene.System<RenderSettings>().screenSize = size;
        Step(3);
        return landing->Columns();
    };
    const ProjectListColumns large = resize({1280, 720});
    EXPECT_EQ(store->stateData().display.screenSizeQualifier, ScreenSizeQualifier::Large);
    EXPECT_FLOAT_EQ(large.name, 400);
    EXPECT_FLOAT_EQ(large.server, 180);
    EXPECT_FLOAT_EQ(large.collaborators, 260);
    EXPECT_TRUE(large.showOrganization);

    const ProjectListColumns medium = resize({1000, 700});
    EXPECT_EQ(store->stateData().display.screenSizeQualifier, ScreenSizeQualifier::Medium);
    // Without the organization column the name column grows, from 400 to 444, even though the
    // screen is narrower.
    EXPECT_FALSE(medium.showOrganization);
    EXPECT_FLOAT_EQ(medium.name, 444);

    const ProjectListColumns small = resize({590, 400});
    EXPECT_FLOAT_EQ(store->stateData().display.scaleFactor, 0.8f);
    EXPECT_EQ(store->stateData().display.screenSizeQualifier, ScreenSizeQualifier::Small);
    EXPECT_FLOAT_EQ(small.collaborators, 212);
    EXPECT_FALSE(small.showServer);

    // A change of a few pixels is no change of the display.
    resize({1280, 720});
    // A copy, so the comparison is with the old values. Widening by 10 pixels must leave the whole
    // record equal, the screen size in it included.
    const DisplayData before = store->stateData().display;
    resize({1290, 720});
    EXPECT_EQ(store->stateData().display, before);
}

} // namespace
} // namespace Quarn
