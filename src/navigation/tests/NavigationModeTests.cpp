/*
 * Clicks the navigation mode buttons and the orbit tool picker against a test store, and checks
 * which actions are dispatched and in what order. A test puts the store in a starting mode, raises
 * its state so that the controllers hear of it, and clears the log; what is logged afterwards
 * comes from the click. Payloads are then read from the last action of a type. The VR test also
 * steps the scene, because that switch waits on time.
 */
#include "app/state/records/MeasureToolStateData.h"
#include "engine/scene/Scene.h"
#include "navigation/modes/NavigationModeUIController.h"
#include "navigation/orbit/OrbitSelectUIController.h"
#include "navigation/tests/TestStore.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using enum ActionTypes;

// The full sequence when the mode being left has a scene to unload and a view to reset, as AR
// does. Other tests derive theirs by erasing from it or appending to it, so a change of order here
// reaches all of them.
const std::vector<ActionTypes> k_OrbitFromAnotherMode = {
    ShowModel,   EnableAR,           EnableVR,        ClearStatus,         SetStatusInstructionMode,
    UnloadScene, ResetHomeView,      CloseAllDialogs, SetActiveToolbar,    SetTheme,
    DisableWalk, SetNavigationState, LoadScene,       SetSettingsToolState};

class NavigationModeTest : public testing::Test {
protected:
    // Counts only the advances, which is how a test sees that a walk was moved on.
    struct Steps final : IWalkInstructionUI {
        void Next() override { ++next; }
        void Back() override {}
        void Cancel() override {}
        void Reset(const Vec3&) override {}
        int next = 0;
    };

    NavigationModeTest() {
        store.state.navigationState.navigationModeInfos = {
            {"MorvaneOrbit", NavigationMode::Orbit},
            {"MorvaneWalk", NavigationMode::Walk},
            {"MorvaneAR", NavigationMode::AR},
            {"MorvaneVR", NavigationMode::VR},
        };
        store.walk.instruction = steps;
        // Runs after all members are built, so the controller already exists to hear the mode
        // names and the walk instruction.
        store.RaiseAll();
    }

    void In(NavigationMode mode) {
        store.state.navigationState.navigationMode = mode;
        // The controller has to hear the new mode before the click, and clearing comes last so
        // that nothing logged during setup is taken for the click's doing.
        store.RaiseAll();
        store.Clear();
    }

    // Reads the payload without a check, so an action of this type must have been dispatched
    // before.
    std::string Text(ActionTypes type) const { return store.Last(type)->As<std::string>(); }
    NavigationState State() const { return store.Last(SetNavigationState)->As<NavigationState>(); }

    Scene scene;
    TestStore store;
    std::shared_ptr<Steps> steps = std::make_shared<Steps>();
    NavigationModeUIController& modes = scene.Create("Modes").Add<NavigationModeUIController>();
};

TEST_F(NavigationModeTest, OrbitFromARUnloadsItsSceneGoesHomeAndAllowsEveryMove) {
    In(NavigationMode::AR);
    modes.OnOrbitButtonClicked();
    EXPECT_THAT(store.Actions(), ElementsAreArray(k_OrbitFromAnotherMode));
    // The names come from the mode table that the fixture filled, looked up for the mode left and
    // the mode entered.
    EXPECT_EQ(Text(UnloadScene), "MorvaneAR");
    EXPECT_EQ(Text(LoadScene), "MorvaneOrbit");
    EXPECT_EQ(Text(SetTheme), "Default");
    const NavigationState state = State();
    EXPECT_EQ(state.navigationMode, NavigationMode::Orbit);
    EXPECT_TRUE(state.freeFlyCameraEnabled && state.orbitEnabled && state.teleportEnabled && state.gizmoEnabled);
    EXPECT_FALSE(state.showScaleReference);
    // The table must survive the switch: the dispatched record replaces the mode and the flags but
    // still carries all four entries.
    EXPECT_EQ(state.navigationModeInfos.size(), 4U);
}

TEST_F(NavigationModeTest, OrbitFromWalkKeepsTheCameraAndTheScene) {
    In(NavigationMode::Walk);
    modes.OnOrbitButtonClicked();
    std::vector<ActionTypes> expected = k_OrbitFromAnotherMode;
    // Leaving a walk differs from leaving AR in just these two actions; the orbit scene is still
    // loaded.
    std::erase(expected, UnloadScene);
    std::erase(expected, ResetHomeView);
    EXPECT_THAT(store.Actions(), ElementsAreArray(expected));
}

TEST_F(NavigationModeTest, WalkFromARFirstReturnsToOrbitAndThenAdvancesTheWalk) {
    In(NavigationMode::AR);
    store.state.navigationState.teleportEnabled = false;
    store.RaiseAll();
    modes.OnWalkButtonClicked();
    std::vector<ActionTypes> expected = k_OrbitFromAnotherMode;
    // The walk's own three actions come after the whole return to orbit, so SetNavigationState
    // appears twice and State() below reads the second.
    expected.insert(expected.end(), {SetNavigationState, CloseAllDialogs, EnableWalk});
    EXPECT_THAT(store.Actions(), ElementsAreArray(expected));
    EXPECT_EQ(State().navigationMode, NavigationMode::Walk);
    EXPECT_TRUE(State().gizmoEnabled);
    EXPECT_EQ(steps->next, 1);
}

TEST_F(NavigationModeTest, VRWithoutARuntimeAsksAndGoesOnASecondAfterTheUserDoes) {
    In(NavigationMode::Walk);
    std::function<void()> goOn;
    // Keeps the continuation instead of calling it, so that the test decides when the user
    // dismisses the warning.
    Subscription asked =
        modes.badVRConfigurationEvent.Subscribe([&](bool disconnected, const std::function<void()>& onDismiss) {
            EXPECT_FALSE(disconnected);
            goOn = onDismiss;
        });
    modes.OnVRButtonClicked();
    // Stops the test here if no warning came, since calling an empty function would throw.
    ASSERT_TRUE(goOn);
    EXPECT_TRUE(store.log.empty());

    goOn();
    // 45 frames of 0.02 seconds make 0.9 seconds, still short of the delay; the next 10 bring it
    // to 1.1, past it.
    for (int frame = 0; frame < 45; ++frame)
        scene.Step(0.02f);
    EXPECT_TRUE(store.log.empty());
    for (int frame = 0; frame < 10; ++frame)
        scene.Step(0.02f);
    // There is no UnloadScene in this list, because the switch starts from a walk.
    EXPECT_THAT(store.Actions(), ElementsAre(EnableAR, ClearStatus, SetStatusInstructionMode, CloseAllDialogs,
                                             SetActiveToolbar, SetTheme, DisableWalk, EnableVR, SetNavigationState,
                                             LoadScene, SetSettingsToolState, SetMeasureToolOptions));
    EXPECT_EQ(Text(SetTheme), "VROpaque");
    EXPECT_EQ(State().navigationMode, NavigationMode::VR);
    EXPECT_FALSE(State().gizmoEnabled);
}

TEST_F(NavigationModeTest, VRWithARuntimeStartsAtOnceAndUnloadsTheOrbitScene) {
    In(NavigationMode::Orbit);
    // Stands in for the real runtime query, so the result does not depend on the machine. No frame
    // is stepped afterwards: the switch has to happen within the click.
    modes.queryXRRuntime = [] { return XRRuntimeInfo{"Runtime", "1.0.0", "1.1", "2.0", {"hand", "eye"}}; };
    modes.OnVRButtonClicked();
    EXPECT_EQ(Text(UnloadScene), "MorvaneOrbit");
    EXPECT_EQ(Text(LoadScene), "MorvaneVR");
}

TEST_F(NavigationModeTest, TheFanButtonTogglesByTheStoresRecord) {
    store.state.activeDialog = DialogType::None;
    store.RaiseAll();
    modes.OnNavigationButtonClicked();
    EXPECT_EQ(store.Last(OpenDialog)->As<DialogType>(), DialogType::NavigationMode);
    EXPECT_EQ(store.Last(OpenSubDialog)->As<DialogType>(), DialogType::None);
    // The fan closed under another dialog's button, while the record still names it: the next click closes.
    modes.OnNavigationButtonClicked();
    // The log still holds the first click's OpenDialog, so this reads the newer of the two.
    EXPECT_EQ(store.Last(OpenDialog)->As<DialogType>(), DialogType::None);
}

TEST_F(NavigationModeTest, TheARButtonOffersTheCards) {
    modes.OnARButtonClicked();
    // Offering the cards changes neither the scene nor the navigation state; neither action is in
    // the log.
    EXPECT_THAT(store.Actions(), ElementsAre(OpenDialog, EnableVR));
    EXPECT_EQ(store.Last(OpenDialog)->As<DialogType>(), DialogType::ARCardSelection);
}

TEST(OrbitSelectTest, EachButtonClosesThePickerAndChoosesItsTool) {
    Scene scene;
    TestStore store;
    // WorldOrbit is not what the orbit button sets, so the test can tell a kept orbit type from a
    // replaced one.
    store.state.toolState = {.activeTool = ToolType::SelectTool, .orbitType = OrbitType::WorldOrbit};
    store.state.activeDialog = DialogType::OrbitSelect;
    auto& picker = scene.Create("Picker").Add<OrbitSelectUIController>();
    // Raised after the picker exists, so that its copy of the tool state holds WorldOrbit before
    // the first click.
    store.RaiseAll();

    picker.OnPanButtonClicked();
    EXPECT_THAT(store.Actions(), ElementsAre(OpenDialog, SetToolState));
    EXPECT_EQ(store.state.activeDialog, DialogType::None);
    EXPECT_EQ(store.state.toolState.activeTool, ToolType::PanTool);
    EXPECT_EQ(store.state.toolState.orbitType, OrbitType::WorldOrbit);

    // Pan kept the orbit type it found, whereas this button replaces it.
    picker.OnOrbitButtonClicked();
    EXPECT_EQ(store.state.toolState.activeTool, ToolType::OrbitTool);
    EXPECT_EQ(store.state.toolState.orbitType, OrbitType::OrbitAtPoint);
}

} // namespace
} // namespace Quarn
