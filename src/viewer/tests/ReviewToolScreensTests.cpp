/*
 * Checks that buttons and panels agree with the dialogs in the store. The first test clicks each
 * dialog's button twice, then lets one dialog replace another; the second folds the BIM panel and
 * unfolds it, measuring its height on the way. The project and session come from the shared
 * fixture.
 */
#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/controls/ButtonControl.h"
#include "viewer/tests/ReviewToolScreens.h"

namespace Quarn {
namespace {

bool LooksSelected(ViewerSession& session, std::string_view button) {
    return session.User().Get<Button>(button).IsOn();
}

// A dialog's button on the bars shows its selected look exactly while its dialog is open, whichever way it opened.
TEST_F(ReviewToolScreens, ADialogsButtonLooksSelectedWhileItsDialogIsOpen) {
    struct Case {
        const char* button;
        DialogType dialog;
    };
    const Case cases[] = {{"Filters", DialogType::Filters},
                          {"Sun Study", DialogType::SunStudy},
                          {"Clipping", DialogType::ClippingTool},
                          {"Camera Options", DialogType::CameraOptions},
                          {"Scene Options", DialogType::SceneOptions},
                          {"Info", DialogType::StatsInfo}};
    for (const Case& c : cases) {
        // Adds the button's name to failure messages, as the cases share the same lines.
        SCOPED_TRACE(c.button);
        // Each case needs its button off at the start, which the closing click of the case before
        // ensures.
        ASSERT_FALSE(LooksSelected(session, c.button));
        session.User().Click(c.button);
        ASSERT_EQ(session.Store().stateData().activeDialog, c.dialog);
        EXPECT_TRUE(LooksSelected(session, c.button));

        session.User().Click(c.button);
        ASSERT_EQ(session.Store().stateData().activeDialog, DialogType::None);
        EXPECT_FALSE(LooksSelected(session, c.button));
    }

    // Another dialog taking the place turns the first one's button off.
    session.User().Click("Filters");
    // Filters is still open here and is not clicked again, so its button has to follow the store
    // and not its own clicks.
    session.User().Click("Clipping");
    EXPECT_FALSE(LooksSelected(session, "Filters"));
    EXPECT_TRUE(LooksSelected(session, "Clipping"));
}

TEST_F(ReviewToolScreens, TheBimPanelsToggleFoldsItToItsHeaderAndBack) {
    session.User().Click("Select");
    session.Step(5);
    // Selecting opens the panel as a sub-dialog, a field of the store apart from the active
    // dialog.
    ASSERT_EQ(session.Store().stateData().activeSubDialog, DialogType::BimInfo);
    const auto height = [&] { return session.User().Find("BIM Panel").Size().y; };
    const float unfolded = height();
    EXPECT_FALSE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());

    session.User().Click("BIM Panel/Fold");
    // Measured during the animation: the height must lie strictly between unfolded and folded, so
    // a panel that jumped to its end would fail.
    session.User().Wait(0.25);
    const float halfWay = height();
    session.User().Wait(0.4);
    EXPECT_LT(halfWay, unfolded);
    EXPECT_GT(halfWay, height());
    EXPECT_LT(height(), unfolded - 250);
    EXPECT_TRUE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());

    session.User().Click("BIM Panel/Fold");
    session.User().Wait(0.6);
    // Exact equality is meant: unfolding has to end at the full height, not just near it.
    EXPECT_EQ(height(), unfolded);
    EXPECT_FALSE(session.User().Get<ButtonControl>("BIM Panel/Fold").IsOn());
}

} // namespace
} // namespace Quarn
