/*
 * Checks the pieces around the shell's screens: themes, safe areas, the switch to VR input,
 * depth-tested pictures and display measuring. Most tests add the part under test to a running
 * shell, change a state or a setting, and read the resulting colours, offsets or flags from the
 * widgets. The last test uses the plain fixture instead, because it needs a time before the store
 * exists.
 */
#include "app/shell/input/EventSystemSwitcher.h"
#include "app/shell/layout/SafeArea.h"
#include "app/shell/layout/ThemeController.h"
#include "app/shell/tests/ShellFixture.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/builder/Elements.h"

namespace Quarn {
namespace {

class LayoutPieces : public ShellFixture {
protected:
    void SetUp() override { Launch(); }

    // Insets are set in screen points while offsets are in canvas units, so expected offsets are
    // divided by this.
    float Scale() const { return shell.Owner().Get<Canvas>().PointsPerUnit(); }
    Color StatisticsGround() const { return shell.GetWidget().Find("Statistics")->parts.visual->GetColor(); }
};

TEST_F(LayoutPieces, TheThemeOfTheRecordDressesTheDialogs) {
    const Color panel = GetTheme().panel;
    const Color red{1, 0, 0, 1};
    // The default theme gets the panel colour already in use, so adding the controller changes
    // nothing visible until "Red" is chosen.
    shell.Owner().Add<ThemeController>(std::vector<ThemeSettings>{
        {.Name = ThemeController::k_Default, .BackgroundColor = panel}, {.Name = "Red", .BackgroundColor = red}});
    Step();
    EXPECT_EQ(StatisticsGround(), panel);

    Dispatcher::Dispatch(ActionTypes::SetTheme, std::string("Red"));
    // No step comes between the dispatch and the check: the new colour has to be in place when
    // Dispatch returns.
    EXPECT_EQ(StatisticsGround(), red);
    // A name that no theme has leaves the dialogs as they are.
    Dispatcher::Dispatch(ActionTypes::SetTheme, std::string("Nonesuch"));
    EXPECT_EQ(StatisticsGround(), red);
    Dispatcher::Dispatch(ActionTypes::SetTheme, std::string(ThemeController::k_Default));
    EXPECT_EQ(StatisticsGround(), panel);
}

TEST_F(LayoutPieces, ControlsKeepClearOfTheNotchesAndFillersReachUnderThem) {
    Widget& background = Ui::Plate("Ground", k_White).Fill().Build(shell.GetLayer(ShellLayer::Screens));
    background.Owner().Add<UnsafeAreaFiller>(background, UnsafeAreaFiller::Left | UnsafeAreaFiller::Right);
    widgets.SetUnsafeInsets({.left = 40, .top = 20, .right = 30, .bottom = 10});
    Step(2);

    const Widget& bars = shell.GetLayer(ShellLayer::Bars);
    // The left inset of 40 moves the left edge inwards by a positive offset, and the right inset
    // of 30 moves the right edge inwards by a negative one. The bottom inset of 10 leaves the
    // bars' lower edge at 0.
    EXPECT_FLOAT_EQ(bars.OffsetMin().x, 40 / Scale());
    EXPECT_FLOAT_EQ(bars.OffsetMax().x, -30 / Scale());
    EXPECT_FLOAT_EQ(bars.OffsetMin().y, 0);
    // The catcher layer ignores the insets and still begins at the screen's edge.
    EXPECT_FLOAT_EQ(shell.GetLayer(ShellLayer::Catcher).OffsetMin().x, 0);

    // Only the chosen sides reach out; top and bottom keep their offsets.
    EXPECT_FLOAT_EQ(background.OffsetMin().x, -40 / Scale());
    EXPECT_FLOAT_EQ(background.OffsetMax().x, 30 / Scale());
    EXPECT_FLOAT_EQ(background.OffsetMin().y, 0);
    EXPECT_FLOAT_EQ(background.OffsetMax().y, 0);

    background.Owner().Get<UnsafeAreaFiller>().SetEnabled(false);
    // Disabling the filler takes its offset back at once, without a step.
    EXPECT_FLOAT_EQ(background.OffsetMin().x, 0);
}

TEST_F(LayoutPieces, InVRTheControllersWorkTheInterfaceInsteadOfTheScreen) {
    scene.Create("Switcher").Add<EventSystemSwitcher>();
    // Works on a copy and raises the event by hand, so listeners see the VR flag although the
    // store's own state doesn't change.
    UIStateData state = store->stateData();
    state.VREnable = true;
    UIStateManager::stateChanged.Raise(state);
    EXPECT_FALSE(widgets.IsScreenInputEnabled());
    EXPECT_TRUE(widgets.IsRayInputEnabled());
    state.VREnable = false;
    UIStateManager::stateChanged.Raise(state);
    EXPECT_TRUE(widgets.IsScreenInputEnabled());
    EXPECT_FALSE(widgets.IsRayInputEnabled());
}

// The default attribute turns the depth test on; with the Always comparison it is turned off, as a
// test that always passes hides nothing.
TEST_F(LayoutPieces, ADepthTestedPictureIsHiddenByTheModelUnlessItAlwaysPasses) {
    Widget& tested = Ui::Plate("Tested", k_White).Build(shell.GetLayer(ShellLayer::Markers));
    tested.Owner().Add<GUIZTestAttribute>();
    Widget& always = Ui::Plate("Always", k_White).Build(shell.GetLayer(ShellLayer::Markers));
    always.Owner().Add<GUIZTestAttribute>(GUIZTestAttribute::CompareFunction::Always);
    Step();
    EXPECT_EQ(tested.parts.visual->DepthTest(), true);
    EXPECT_EQ(always.parts.visual->DepthTest(), false);
}

using LayoutWithoutStore = ShellFixture;

// The fixture doesn't launch by itself here, so the first three steps run without a store. They
// must bring neither a measurement nor a complaint in the log.
TEST_F(LayoutWithoutStore, TheDisplayIsMeasuredOnceThereIsAStoreToTell) {
    scene.System<RenderSettings>().screenSize = {1280, 720};
    DisplayController& display = shell.Owner().Add<DisplayController>(shell.Owner().Get<Canvas>(), platform.device);
    std::vector<DisplayData> measured;
    const Subscription listening =
        display.OnDisplayChanged.Subscribe([&](const DisplayData& data) { measured.push_back(data); });
    Step(3);
    EXPECT_TRUE(measured.empty());
    EXPECT_FALSE(log.Contains("There is no state store"));

    Launch();
    // Exactly one measurement arrives with the launch, and the store holds the same size as the
    // listener received.
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].screenSize, Vec2(1280, 720));
    EXPECT_EQ(store->stateData().display.screenSize, Vec2(1280, 720));
}

} // namespace
} // namespace Quarn
