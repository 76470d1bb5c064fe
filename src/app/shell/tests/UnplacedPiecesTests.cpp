/*
 * Runs small interface pieces inside a launched shell and checks what they show and which actions
 * they dispatch. The frame read-out is fed by hand, while the debug switch, the tool carousel and
 * the project dialog are tested through the shared store: a test dispatches an action or works a
 * control, then reads the store, the widgets or the recorded actions. Clearing that record just
 * before the step under test keeps earlier actions out of the comparison.
 */
#include "app/shell/bars/ToolCarouselUIController.h"
#include "app/shell/debug/ActiveOnlyInDebug.h"
#include "app/shell/debug/StatsDisplay.h"
#include "app/shell/screens/ProjectsUIController.h"
#include "app/shell/tests/ShellFixture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/builder/Elements.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/properties/SegmentedControls.h"

#include <limits>

namespace Quarn {
namespace {

class UnplacedPieces : public ShellFixture {
protected:
    void SetUp() override { Launch(); }

    Label& Text(const std::string& name) {
        return Ui::Body().Named(name).Build(shell.GetLayer(ShellLayer::Markers)).Owner().Get<Label>();
    }
};

TEST_F(UnplacedPieces, TheStandAloneReadOutSkipsEmptyFramesAndKeepsToTwoDigits) {
    Label& maximum = Text("max");
    Label& current = Text("now");
    Label& minimum = Text("min");
    StatsDisplay& display = scene.Create("Read-out").Add<StatsDisplay>(maximum, current, minimum, 4);
    display.SetEnabled(false);
    display.AddFrame(0);
    // A frame of no length has no rate, so the label is still empty.
    EXPECT_EQ(current.Text(), "");
    // 1 / 0.125 s is 8 frames a second, padded to "08"; 1 / 0.002 s is 500, which is held at "99".
    display.AddFrame(0.125f);
    display.AddFrame(1.0f / 500);
    // Not a number is passed over like zero: the texts below come from the two real frames alone.
    display.AddFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(maximum.Text(), "99");
    EXPECT_EQ(minimum.Text(), "08");
    EXPECT_EQ(current.Text(), "99");
    EXPECT_EQ(minimum.GetColor(), GetTheme().danger);
}

TEST_F(UnplacedPieces, DebugOnlyObjectsFollowTheARAxesSwitch) {
    SceneObject& axes = scene.Create("Axes");
    scene.Create("Debug").Add<ActiveOnlyInDebug>(std::vector{Handle<SceneObject>(axes)});
    EXPECT_FALSE(axes.IsActiveSelf());
    // Starts from the store's options, so that the axes flag is the one field that changes.
    DebugOptionsData options = store->debugStateData().debugOptionsData;
    options.ARAxisTrackingEnabled = true;
    Dispatcher::Dispatch(ActionTypes::SetDebugOptions, options);
    EXPECT_TRUE(axes.IsActiveSelf());
    options.ARAxisTrackingEnabled = false;
    Dispatcher::Dispatch(ActionTypes::SetDebugOptions, options);
    EXPECT_FALSE(axes.IsActiveSelf());
}

TEST_F(UnplacedPieces, TheToolCarouselSwitchesModeAndBarTogether) {
    Widget& built = Ui::Carousel("Tools", {"Orbit", "Fly", "Walk"}).Build(shell.GetLayer(ShellLayer::Bars));
    CarouselPropertyControl& carousel = built.Owner().Get<CarouselPropertyControl>();
    built.Owner().Add<ToolCarouselUIController>(carousel);
    Step(2);
    // Drops what was dispatched up to here, so the list below holds the answer to this one change.
    actions.Clear();
    carousel.onValueChanged.Raise(2);
    // The mode goes out before the bar. This is a hard assertion because the payloads are then
    // read by position.
    ASSERT_EQ(actions.Types(), (std::vector{ActionTypes::SetNavigationState, ActionTypes::SetActiveToolbar}));
    EXPECT_EQ(actions.payloads[0].As<NavigationState>().navigationMode, NavigationMode::Walk);
    EXPECT_EQ(actions.payloads[1].As<ToolbarType>(), ToolbarType::WalkSidebar);

    // The carousel follows a mode chosen elsewhere, without a word.
    NavigationState navigation = store->stateData().navigationState;
    navigation.navigationMode = NavigationMode::Fly;
    actions.Clear();
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
    EXPECT_EQ(carousel.activePropertyIndex(), 1);
    // The one action is the test's own; a second would mean that the carousel had echoed the
    // change.
    EXPECT_EQ(actions.Types(), std::vector{ActionTypes::SetNavigationState});
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

TEST_F(UnplacedPieces, TheOlderProjectDialogListsNewestFirstAndOpensARowsProject) {
    using namespace std::chrono_literals;
    // Added oldest first, so the expected order cannot come from the order of adding.
    AddProject("Older", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
    AddProject("Newer", HostKind::Cloud, std::chrono::duration_cast<Duration>(2h));
    Widget& dialog = shell.AddDialog(DialogType::Projects, DialogPlace::Center,
                                     ProjectsUIController::Layout(clock, [](RuntimeProject&) { return false; }));
    Widget& button = shell.AddButton(ButtonSlot::Share, ProjectsUIController::DialogButton());
    SignIn();
    ProjectsUIController& projects = dialog.Owner().Get<ProjectsUIController>();
    std::vector<std::string> names;
    for (ProjectListItem* row : projects.ShownRows())
        names.push_back(row->project()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Newer", "Older"}));

    user.Click(button.ScreenRect().Center());
    // The dialog must be open before one of its rows can be clicked.
    ASSERT_EQ(store->stateData().activeDialog, DialogType::Projects);
    actions.Clear();
    // Row 1 is the second, "Older", because the newest stands first.
    user.Click(projects.ShownRows()[1]->GetWidget().ScreenRect().Center());
    ASSERT_FALSE(actions.payloads.empty());
    EXPECT_EQ(actions.payloads.front().ActionType, ActionTypes::OpenProject);
    EXPECT_EQ(actions.payloads.front().As<UIProjectStateData>().activeProject->name(), "Older");
}

} // namespace
} // namespace Quarn
