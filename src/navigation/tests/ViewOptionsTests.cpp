/*
 * Drives the camera and scene option dialogs by clicks and choices, then checks both the payloads
 * sent and the records the store ends up with. The fixture opens a project and empties the action
 * log, so each test counts only actions from its own steps. `Step` after each input lets the frame
 * work run before anything is checked.
 */
#include "app/shell/tests/ShellFixture.h"
#include "navigation/options/ViewOptionsLayout.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// The option dialogs on the left bar of the real shell and store, with a project open.
class ViewOptions : public ShellFixture {
protected:
    // The order matters: the options are built and the project added before launch, and the row
    // can be clicked only once the user has signed in.
    ViewOptions() {
        BuildViewOptions(shell);
        AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
        Launch();
        SignIn();
        ClickRow("Banana");
        // Enabled toolbars are the sign that the project is open and the left bar can be used.
        EXPECT_TRUE(StepUntil([&] { return store->stateData().toolbarsEnabled; }));
        // Drops what launch, sign-in and opening sent, so that the exact counts in the tests hold.
        actions.Clear();
    }

    const UIStateData& State() const { return store->stateData(); }
    // Copies the matching payloads in the order sent, so a later `Clear` of the log leaves the
    // result intact.
    std::vector<Payload> Sent(ActionTypes type) const {
        std::vector<Payload> sent;
        for (const Payload& payload : actions.payloads)
            if (payload.ActionType == type)
                sent.push_back(payload);
        return sent;
    }
};

TEST_F(ViewOptions, TheCameraDialogSendsTheStoredRecordWithTheViewChangedAndKeepsTheLastFixedView) {
    user.Click("Left Bar/Camera Options");
    Step(2);
    ASSERT_EQ(State().activeDialog, DialogType::CameraOptions);

    // Switched on before any view is chosen, so that the view records below have a stored setting
    // to carry.
    user.Click("Camera Options Dialog/Joysticks");
    Step(2);
    ASSERT_TRUE(State().cameraOptionData.enableJoysticks);

    user.Choose("Camera Options Dialog/View Choice", "Left");
    Step(2);
    user.Choose("Camera Options Dialog/View Choice", "Top");
    Step(2);
    // Goes back to a view used before, so that the last fixed view differs from the one chosen
    // just before it.
    user.Choose("Camera Options Dialog/View Choice", "Left");
    Step(2);
    const std::vector<Payload> views = Sent(ActionTypes::SetCameraOption);
    // One record for each of the three choices: Left, Top, Left.
    ASSERT_EQ(views.size(), 3u);
    for (const Payload& sent : views)
        EXPECT_TRUE(sent.As<CameraOptionData>().enableJoysticks) << "the stored joysticks travel with the view";
    EXPECT_EQ(views.back().As<CameraOptionData>().cameraViewType, CameraViewType::Left);
    EXPECT_EQ(State().cameraOptionData.cameraViewType, CameraViewType::Left);

    // The default view is stored, and the dropdown goes on showing the view it showed.
    user.Click("Camera Options Dialog/Default View");
    Step(2);
    EXPECT_EQ(State().cameraOptionData.cameraViewType, CameraViewType::Default);
    EXPECT_EQ(user.TextOf("Camera Options Dialog/View Choice"), "Left");

    // A second click on the button closes the dialog.
    user.Click("Left Bar/Camera Options");
    Step(2);
    EXPECT_EQ(State().activeDialog, DialogType::None);
}

TEST_F(ViewOptions, TheSceneDialogChangesOnePartAndACustomSkyIsGreen) {
    SceneOptionData before = State().sceneOptionData;
    // Starts from red, so that the green found after choosing the custom sky must come from that
    // choice.
    before.skyboxData.customColor = Color{1, 0, 0, 1};
    before.enableClimateSimulation = true;
    Dispatcher::Dispatch(ActionTypes::SetClimateOption, before);
    Step(2);
    user.Click("Left Bar/Scene Options");
    Step(2);
    ASSERT_EQ(State().activeDialog, DialogType::SceneOptions);

    user.Choose("Scene Options Dialog/Sky Choice", "Custom");
    Step(2);
    EXPECT_EQ(State().sceneOptionData.skyboxData.skyboxType, SkyboxType::Custom);
    EXPECT_EQ(State().sceneOptionData.skyboxData.customColor, (Color{0, 1, 0, 1}));

    // Taken after the sky choice, so that the texture switch is the one difference expected below.
    const SceneOptionData stored = State().sceneOptionData;
    user.Click("Scene Options Dialog/Textures");
    Step(2);
    const std::vector<Payload> views = Sent(ActionTypes::SetViewOption);
    // The log still covers the sky choice, so a count of one also shows that the choice did not go
    // out as `SetViewOption`.
    ASSERT_EQ(views.size(), 1u);
    SceneOptionData expected = stored;
    expected.enableTexture = !stored.enableTexture;
    // Comparing whole records catches a change to any other part.
    EXPECT_EQ(views[0].As<SceneOptionData>(), expected);
    EXPECT_EQ(State().sceneOptionData, expected);

    // A record set elsewhere shows in the controls without sending anything back.
    actions.Clear();
    SceneOptionData sunny = State().sceneOptionData;
    sunny.weatherType = WeatherType::Sunny;
    Dispatcher::Dispatch(ActionTypes::SetClimateOption, sunny);
    Step(2);
    EXPECT_EQ(user.TextOf("Scene Options Dialog/Weather Choice"), "Sunny");
    // The one payload is the test's own dispatch; a control that answered its refresh with an
    // action would make it two.
    EXPECT_EQ(actions.payloads.size(), 1u);
}

} // namespace
} // namespace Quarn
