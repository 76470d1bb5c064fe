/*
 * Plays through the shell's screens as a user would: status messages, the login screen, help mode,
 * tool bars, dialogs, downloads and the debug options. Most tests open a project first, clear the
 * recorded actions, click or hold a widget, and then compare the actions sent, the store's state
 * and what is shown. The exact order of actions is often part of the check, so an extra dispatch
 * in a controller can fail a test even when the end state is right. Clicks are followed by a few
 * frames before the result is read, while effects of a direct dispatch are often read at once.
 */
#include "app/shell/buttons/DialogToggleButton.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/tests/ShellFixture.h"

#include "engine/widgets/controls/Button.h"
#include "platform/Preferences.h"
#include "touch_ui/properties/NumericInputField.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class ShellScreens : public ShellFixture {
protected:
    /// Steps until the scene's clock reads that many seconds from now.
    void StepFor(double seconds) { Step(static_cast<int>(std::lround(seconds / k_FrameTime))); }

    void OpenProject() {
        // Added before Launch and SignIn, so that the project is on the server by the time the
        // list is fetched and the row can be clicked.
        AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
        Launch();
        SignIn();
        ClickRow("Banana");
        // The click only starts the opening, which goes on over a number of frames. Enabled
        // toolbars are the sign that the callers wait for before they use the bars.
        ASSERT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
        Step(10);
    }
};

TEST_F(ShellScreens, InfoMessagesCloseAfterTheLastAndInstructionsStay) {
    Launch();
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "first");
    // StepFor rounds to the nearest frame. 2 s divided by the float 1/60 is about 119.99999, which
    // must give 120 frames and not 119.
    StepFor(2);
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "second");
    // The status is still open 2.9 s after "second", when "first" is already 4.9 s old, and it is
    // closed 3.2 s after "second". So each new message starts the time again.
    StepFor(2.9);
    EXPECT_TRUE(messages->IsStatusOpen());
    EXPECT_EQ(messages->StatusText(), "second");
    StepFor(0.3);
    EXPECT_FALSE(messages->IsStatusOpen());

    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{.type = StatusMessageType::Instruction, .text = "Tap the model"});
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{.type = StatusMessageType::Warning, .text = "Careful"});
    // A minute is far beyond the time of an Info message. The warning has closed by then, while
    // the instruction that came before it is still open, so the two do not replace each other.
    StepFor(60);
    EXPECT_TRUE(messages->IsStatusOpen());
    EXPECT_FALSE(messages->IsWarningOpen());

    // In instruction mode an Info message changes nothing.
    Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, true);
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, "ignored");
    EXPECT_EQ(messages->StatusText(), "Tap the model");
    // Time does not close an instruction, so this action has to. No frame is stepped before the
    // check, so it must take effect within the dispatch.
    Dispatcher::Dispatch(ActionTypes::ClearStatus);
    EXPECT_FALSE(messages->IsStatusOpen());
}

TEST_F(ShellScreens, TheHiddenCloudPanelTakesACustomAddress) {
    Launch();
    ASSERT_TRUE(user.IsShown("Login Screen/Card/Login"));
    // Clicks the hidden spot the given number of times, then clicks another widget, and only then
    // lets the caller look for the pop-up.
    const auto clickHidden = [&](int times) {
        for (int click = 0; click < times; ++click)
            user.Click("Login Screen/Hidden");
        user.Click("Login Screen/Card/Welcome");
        Step(2);
    };
    // Four clicks are one too few and open nothing; the run of five after it does.
    clickHidden(4);
    EXPECT_FALSE(user.IsShown("Cloud Pop-up/Card"));
    clickHidden(5);
    ASSERT_TRUE(user.IsShown("Cloud Pop-up/Card"));
    // While the pop-up is open, the login button behind it must not react.
    EXPECT_FALSE(user.Get<Button>("Card/Login").IsInteractable());

    user.Click("Cloud Pop-up/Card/Other");
    // OK stays disabled for text that is no address, and is enabled for the full one with scheme,
    // host and port typed next.
    user.TypeInto("Cloud Pop-up/Card/Address", "abc");
    EXPECT_FALSE(user.Get<Button>("Cloud Pop-up/Card/Buttons/OK").IsInteractable());
    user.TypeInto("Cloud Pop-up/Card/Address", "http://127.0.0.1:5000");
    ASSERT_TRUE(user.Get<Button>("Cloud Pop-up/Card/Buttons/OK").IsInteractable());
    user.Click("Cloud Pop-up/Card/Buttons/OK");
    Step(2);
    EXPECT_FALSE(user.IsShown("Cloud Pop-up/Card"));
    EXPECT_EQ(user.TextOf("Login Screen/Environment"), "Environment: http://127.0.0.1:5000");

    // A new screen, as after a restart, reads the stored choice.
    LoginScreenUIController::Build(shell, platform);
    // The address must have been written to the preferences, because the LocaleUtils made below is
    // new and is given nothing but the platform to read from.
    EXPECT_EQ(*platform.preferences->Get(LocaleUtils::SettingsKeys::CustomURL), "http://127.0.0.1:5000");
    EXPECT_EQ(LocaleUtils(platform).GetCloudEnvironment(), CloudEnvironment::Other);
}

TEST_F(ShellScreens, HelpModeExplainsInsteadOfActing) {
    OpenProject();
    user.Click("App Bar Right/Help");
    Step(2);
    ASSERT_EQ(store->stateData().dialogMode, DialogMode::Help);

    actions.Clear();
    // Kept for comparison, because the Sync button would normally change this value.
    const bool syncBefore = store->stateData().syncEnabled;
    user.Click("App Bar Right/Sync");
    Step(30);
    // Exactly one action in 30 frames means that the button's own action was not sent, neither
    // with the click nor late.
    ASSERT_EQ(actions.payloads.size(), 1u);
    EXPECT_EQ(actions.payloads[0].ActionType, ActionTypes::SetHelpModeID);
    EXPECT_EQ(actions.payloads[0].As<HelpModeEntryID>(), HelpModeEntryID::Sync);
    EXPECT_EQ(store->stateData().syncEnabled, syncBefore);
    EXPECT_EQ(user.TextOf("ModalPopUp/Title"), "Sync");

    actions.Clear();
    user.Click("ModalPopUp/Positive");
    Step(30);
    ASSERT_FALSE(actions.payloads.empty());
    EXPECT_EQ(actions.payloads[0].ActionType, ActionTypes::SetHelpModeID);
    // Closing the explanation sets the entry back to None. Help mode itself goes on, as the
    // Profile click further down still brings up help.
    EXPECT_EQ(actions.payloads[0].As<HelpModeEntryID>(), HelpModeEntryID::None);

    // A dialog that is asked for in help mode shows its help, and no window.
    Step(30);
    user.Click("App Bar Right/Profile");
    Step(30);
    // The store does name the dialog, so this value alone does not tell whether its window is
    // open; the window is checked separately below.
    EXPECT_EQ(store->stateData().activeSubDialog, DialogType::Account);
    EXPECT_EQ(user.TextOf("ModalPopUp/Title"), "Account");
    EXPECT_FALSE(user.IsShown("Account/User Name"));
}

TEST_F(ShellScreens, LeavingTheSunDialsForHelpReturnsToTheBarTheyOpenedFrom) {
    OpenProject();
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::WalkSidebar);
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::TimeOfDayYearDial);
    // Going from one dial to the other must not count as the bar to return to. With walk, first
    // dial, second dial, help has to lead back to walk and not to the first dial.
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::AltitudeAzimuthDial);
    Step(2);
    user.Click("App Bar Right/Help");
    Step(2);
    EXPECT_EQ(store->stateData().dialogMode, DialogMode::Help);
    EXPECT_EQ(store->stateData().activeToolbar, ToolbarType::WalkSidebar);
}

TEST_F(ShellScreens, NoSidebarPutsTheToolBarsAwayUntilABarThatShowsThemComes) {
    OpenProject();
    // Gives the right, top and info bars in that order, so that one comparison covers all three.
    const auto barsShown = [&] {
        return std::vector{user.IsShown("Right Bar"), user.IsShown("Top Bar"), user.IsShown("Info Bar")};
    };
    ASSERT_EQ(barsShown(), (std::vector{true, true, true}));
    for (const ToolbarType toolbar :
         {ToolbarType::NoSidebar, ToolbarType::FlySidebar, ToolbarType::TimeOfDayYearDial}) {
        // The order matters: NoSidebar hides the bars, and the two toolbars after it must leave
        // them hidden. Only the orbit bar below brings them back.
        Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, toolbar);
        EXPECT_EQ(barsShown(), (std::vector{false, false, false})) << static_cast<int>(toolbar);
    }
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
    EXPECT_EQ(barsShown(), (std::vector{true, true, true}));
}

TEST_F(ShellScreens, TheLeftBarsOptionButtonsFollowTheToolsThatAreAllowed) {
    OpenProject();
    Button& filters =
        shell.AddButton(ButtonSlot::Filters, Ui::BarButton("Filters", "filter_alt")).Owner().Get<Button>();
    // This local name hides the fixture's scene for the rest of the test.
    Button& scene =
        shell.AddButton(ButtonSlot::SceneOptions, Ui::DialogButton("Scene", "tune", DialogType::SceneOptions))
            .Owner()
            .Get<Button>();
    // One tool is allowed and the other is not, so a mix-up of the two flags would show. The
    // buttons are read without a step in between.
    Dispatcher::Dispatch(ActionTypes::SetSettingsToolState,
                         SettingsToolStateData{.bimFilterEnabled = false, .sceneOptionEnabled = true});
    EXPECT_FALSE(filters.IsInteractable());
    EXPECT_TRUE(scene.IsInteractable());
    Dispatcher::Dispatch(ActionTypes::SetSettingsToolState, SettingsToolStateData::defaultData());
    EXPECT_TRUE(filters.IsInteractable());
}

TEST_F(ShellScreens, ADialogToggleButtonTogglesItsToolOnClickAndItsDialogOnHold) {
    OpenProject();
    // Two tools are listed, so the test can tell that a click picks the first, AnnotationTool,
    // when no tool is active.
    Widget& toggle =
        shell.AddButton(ButtonSlot::Annotations,
                        Ui::IconButton("Toggle", "edit")
                            .With<DialogToggleButton>(DialogType::AnnotationTool,
                                                      std::vector<ToolImage>{{ToolType::AnnotationTool, "edit"},
                                                                             {ToolType::ClippingTool, "content_cut"}}));
    Widget& bare = shell.AddButton(
        ButtonSlot::Clipping,
        Ui::IconButton("Bare", "tune").With<DialogToggleButton>(DialogType::ClippingTool, std::vector<ToolImage>{}));
    Step(2);
    // Clicks go to this point on the screen, taken after two frames so that the new button has
    // been laid out.
    const Vec2 at = toggle.ScreenRect().Center();

    actions.Clear();
    user.Click(at);
    Step(2);
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::SetToolState, ActionTypes::CloseAllDialogs));
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::AnnotationTool);
    EXPECT_TRUE(toggle.Owner().Get<Button>().IsOn());
    // The tool is active now, so the same click turns it off and the store goes back to None.
    user.Click(at);
    Step(2);
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::None);
    EXPECT_FALSE(toggle.Owner().Get<Button>().IsOn());

    // A hold opens the dialog with the button's tool, and its release closes nothing.
    actions.Clear();
    // The tool was switched off by the click before, so the hold sets it again and then opens the
    // dialog. A release that also counted as a click would add CloseAllDialogs to the list.
    user.Hold("Left Bar/Toggle", 0.4);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::AnnotationTool);
    EXPECT_EQ(store->stateData().toolState.activeTool, ToolType::AnnotationTool);
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::SetToolState, ActionTypes::OpenDialog));
    actions.Clear();
    // With the dialog open, a second hold closes it, but by another action than the
    // CloseAllDialogs of a click.
    user.Hold("Left Bar/Toggle", 0.4);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    EXPECT_THAT(actions.Types(), testing::Not(testing::Contains(ActionTypes::CloseAllDialogs)));

    // With no tools, the button only opens and closes its dialog.
    actions.Clear();
    user.Hold("Left Bar/Bare", 0.4);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::ClippingTool);
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::OpenDialog));
    actions.Clear();
    // With an empty tool list a click has no tool to set, so closing the dialogs is all that it
    // sends.
    user.Click(bare.ScreenRect().Center());
    Step(2);
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::CloseAllDialogs));
}

TEST_F(ShellScreens, HoldingTheOrbitButtonOpensTheOrbitChoice) {
    OpenProject();
    actions.Clear();
    user.Hold("Right Bar/Orbit", 0.4);
    Step(2);
    EXPECT_EQ(store->stateData().activeDialog, DialogType::OrbitSelect);
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::OpenDialog));
    // What the choices do is navigation's, which the viewer gives them.
    for (const char* choice : {"Orbit Select/Orbit Choice", "Orbit Select/Pan Choice", "Orbit Select/Zoom Choice"})
        EXPECT_TRUE(user.IsShown(choice)) << choice;

    // A short click selects the orbit tool's family and closes the choice.
    actions.Clear();
    user.Click("Right Bar/Orbit");
    Step(2);
    EXPECT_NE(store->stateData().activeDialog, DialogType::OrbitSelect);
    // Only the last action is compared, because others may come before it.
    EXPECT_EQ(actions.Types().back(), ActionTypes::SetToolState);
}

TEST_F(ShellScreens, TheAccountDialogLogsOut) {
    OpenProject();
    user.Click("App Bar Right/Profile");
    Step(2);
    ASSERT_TRUE(user.IsShown("Account/User Name"));
    actions.Clear();
    user.Click("Account/Logout");
    // The order is fixed: the message, closing the dialogs and ending the walk all go out before
    // Logout itself.
    EXPECT_THAT(actions.Types(), ElementsAre(ActionTypes::SetStatusMessage, ActionTypes::CloseAllDialogs,
                                             ActionTypes::DisableWalk, ActionTypes::Logout));
    // Logging out takes further frames, so the login screen is checked only once the session
    // reports it.
    ASSERT_TRUE(StepUntil([&] { return Session().loggedState == LoginState::LoggedOut; }));
    Step(3);
    EXPECT_TRUE(user.IsShown("Login Screen/Card/Login"));
    EXPECT_FALSE(user.IsShown("App Bar Right/Profile"));
}

TEST_F(ShellScreens, ADownloadShowsItsProgressAndThenItsCopyCanBeDeleted) {
    AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
    Launch();
    SignIn();
    const auto openOptions = [&] {
        // The row is looked up again on each call, so no reference to a row is held while the list
        // may change.
        user.Click(Row("Banana").GetWidget().Find("Collaborators/Options")->ScreenRect().Center());
        Step(2);
    };
    openOptions();
    ASSERT_FALSE(user.Get<Button>("Project Options/Buttons/Delete").IsInteractable());
    user.Click("Project Options/Buttons/Download");
    // The progress has to be seen before its end is awaited. With the second wait alone, the test
    // would pass at once, before the download had begun.
    ASSERT_TRUE(StepUntil([&] { return user.IsShown("Status/Progress"); }));
    ASSERT_TRUE(StepUntil([&] { return !user.IsShown("Status/Progress"); }));
    EXPECT_TRUE(factory.HasLocalData(*Row("Banana").project()));

    // The options are closed and opened again before Delete is read, now that a local copy exists.
    user.Click("Landing Screen/Tap Catcher");
    Step(2);
    EXPECT_FALSE(user.IsShown("Project Options"));
    openOptions();
    ASSERT_TRUE(user.Get<Button>("Project Options/Buttons/Delete").IsInteractable());
    user.Click("Project Options/Buttons/Delete");
    ASSERT_TRUE(StepUntil([&] { return !factory.HasLocalData(*Row("Banana").project()); }));
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

TEST_F(ShellScreens, DebugWeightSlidersReachPastTheFilterDefaultAndSendAllThreeWeights) {
    OpenProject();
    ToolState tools = store->stateData().toolState;
    // With this type the Info button opens the debug options and not the statistics.
    tools.infoType = InfoType::Debug;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    user.Click("Info Bar/Info");
    Step(2);
    ASSERT_EQ(store->stateData().activeDialog, DialogType::DebugOptions);

    DebugOptionsData options = store->debugStateData().debugOptionsData;
    // All three start at 10, so a weight that the drag changes by mistake stands out from the
    // others.
    options.spatialPriorityWeights = Vec3(10, 10, 10);
    Dispatcher::Dispatch(ActionTypes::SetDebugOptions, options);
    Step();
    auto& distance = user.Find("Debug Options/Distance Weight").Owner().Get<MinMaxPropertyControl>();
    // The control must show the full 10. A range that ended lower would cut the value.
    EXPECT_FLOAT_EQ(distance.ReadNumber(), 10);

    actions.Clear();
    user.Drag("Debug Options/Distance Weight", {-200, 0});
    Step();
    std::vector<Vec3> sent;
    // A drag can send the weights several times, so all are collected and the last one counts.
    for (const Payload& payload : actions.payloads)
        if (payload.ActionType == ActionTypes::SetSpatialPriorityWeights)
            sent.push_back(payload.As<Vec3>());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(actions.payloads.front().ActionType, ActionTypes::SetDebugOptions);
    // The distance weight is y. The drag to the left lowers it, and x and z must be sent along
    // unchanged at 10.
    EXPECT_LT(sent.back().y, 10);
    EXPECT_FLOAT_EQ(sent.back().x, 10);
    EXPECT_FLOAT_EQ(sent.back().z, 10);
    EXPECT_FLOAT_EQ(store->debugStateData().debugOptionsData.spatialPriorityWeights.y, sent.back().y);

    // The AR axes switch is there too.
    actions.Clear();
    user.Click("Debug Options/AR Axes");
    Step();
    EXPECT_TRUE(store->debugStateData().debugOptionsData.ARAxisTrackingEnabled);
}

} // namespace
} // namespace Quarn
