/*
 * Clicks the buttons of six dialogs and compares each button's on state with the active dialog in
 * the store. Each dialog is opened and closed by its own button, and at the end one dialog
 * replaces another without being closed first.
 */
#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

bool LooksSelected(ViewerSession& session, std::string_view button) {
    return session.User().Get<Button>(button).IsOn();
}

// A dialog's button on the bars shows its selected look exactly while its dialog is open, whichever way it opened.
TEST(BarButtons, ADialogsButtonLooksSelectedWhileItsDialogIsOpen) {
    ViewerSession session;
    session.services.AddProject({.id = "house", .name = "House"}).PutBox("structure", "wall").Publish();
    session.Start();
    session.GetEngine().SetDrawing(false);
    session.OpenProject("House");

    // The button's name serves both to find the widget and to label a failure.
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
        SCOPED_TRACE(c.button);
        // Every round starts with no dialog open, which the second click of the round before has
        // seen to.
        ASSERT_FALSE(LooksSelected(session, c.button));
        session.User().Click(c.button);
        // Read straight after the click with no `Step` between, so the store must already have
        // changed when `Click` returns. It is an `ASSERT` because the look means nothing if the
        // wrong dialog is open.
        ASSERT_EQ(session.Store().stateData().activeDialog, c.dialog);
        EXPECT_TRUE(LooksSelected(session, c.button));

        session.User().Click(c.button);
        ASSERT_EQ(session.Store().stateData().activeDialog, DialogType::None);
        EXPECT_FALSE(LooksSelected(session, c.button));
    }

    // Another dialog taking the place turns the first one's button off.
    session.User().Click("Filters");
    // Filters is still open here, so its button must go off without being clicked.
    session.User().Click("Clipping");
    EXPECT_FALSE(LooksSelected(session, "Filters"));
    EXPECT_TRUE(LooksSelected(session, "Clipping"));
}

} // namespace
} // namespace Quarn
