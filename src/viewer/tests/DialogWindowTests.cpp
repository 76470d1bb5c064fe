/*
 * Checks how the shell's windows fade, by reading the alpha of their widget group right after a
 * trigger and again after a wait. Opening or closing takes effect at once in a window's state,
 * while its look follows over the next frames, so a closed window can still be seen for a moment.
 * The order of trigger, immediate check, wait and final check is what tells a fade from a sudden
 * switch.
 */
#include "app/shell/layout/ShellLayout.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/WidgetGroup.h"
#include "support/viewer/ViewerSession.h"
#include "touch_ui/windows/DialogWindow.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class DialogWindows : public testing::Test {
protected:
    void SetUp() override {
        session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud})
            .PutBox("structure", "box")
            .Publish();
        session.Start();
    }
    // Both helpers look the path up anew on each call, so Alpha gives the value of the current
    // frame.
    FadingWindow& Window(std::string_view path) { return session.User().Find(path).Owner().Get<FadingWindow>(); }
    float Alpha(std::string_view path) { return session.User().Find(path).Owner().Get<WidgetGroup>().alpha; }

    ViewerSession session;
};

TEST_F(DialogWindows, ADialogFadesInAndOutAndTellsOfBoth) {
    session.OpenProject("Tower");
    ASSERT_TRUE(session.StepUntil([&] { return session.Store().stateData().toolbarsEnabled; }));
    // Closed, the account dialog is there but unseen.
    ASSERT_FALSE(session.User().IsShown("Account"));
    // Taken from its layer because the dialog is still closed here, and the subscriptions must be
    // in place before the first click.
    FadingWindow& account =
        session.GetViewer().GetShell().GetLayer(ShellLayer::SubDialogs).Find("Account")->Owner().Get<FadingWindow>();
    // Declared ahead of the subscriptions, so the counters outlive the callbacks that refer to
    // them.
    int opened = 0;
    int closed = 0;
    const Subscription opening = account.dialogOpen().Subscribe([&] { ++opened; });
    const Subscription closing = account.dialogClose().Subscribe([&] { ++closed; });

    session.User().Click("Profile");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(session.User().IsShown("Account"));
    EXPECT_LT(Alpha("Account"), 1.0f) << "it is fading in";
    session.User().Wait(0.3);
    // An exact comparison: the fade has to end on 1, not merely close to it.
    EXPECT_EQ(Alpha("Account"), 1.0f);
    EXPECT_TRUE(session.User().Find("Account/Logout").TakesInput());

    session.User().Click("Account/Close");
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(session.User().IsShown("Account")) << "it fades out where it is seen";
    EXPECT_LT(Alpha("Account"), 1.0f);
    // Input ends when the closing starts, not when the fade is over, so the button is still
    // visible but no longer usable.
    EXPECT_FALSE(session.User().Find("Account/Logout").TakesInput());
    session.User().Wait(0.3);
    EXPECT_FALSE(session.User().IsShown("Account"));
    // Counted again after the fade, since its end must not tell of an opening or closing a second
    // time.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogWindows, TheChoicesOfModeFanOut) {
    const Widget& layer = session.GetViewer().GetShell().GetLayer(ShellLayer::Dialogs);
    for (const char* fan : {"Navigation Modes", "Gizmo Views"}) {
        const SceneObject& window = layer.Find(fan)->Owner();
        EXPECT_NE(window.Find<FanOutWindow>(), nullptr) << fan;
        EXPECT_EQ(window.Find<DialogWindow>(), nullptr) << fan;
    }
    session.OpenProject("Tower");
    ASSERT_TRUE(session.StepUntil([&] { return session.Store().stateData().toolbarsEnabled; }));
    session.User().Click("Top Bar/Navigation Mode");
    EXPECT_TRUE(Window("Navigation Modes").open());
    EXPECT_LT(Alpha("Navigation Modes"), 1.0f);
    session.User().Wait(0.3);
    EXPECT_EQ(Alpha("Navigation Modes"), 1.0f);
}

TEST_F(DialogWindows, AStatusMessageFadesInAndOutWhenItsTimeIsUp) {
    const FadingWindow& status =
        session.GetViewer().GetShell().GetLayer(ShellLayer::Status).Find("Status")->Owner().Get<FadingWindow>();
    // Lets any message left from the start go first, so that what shows next is the one dispatched
    // here.
    ASSERT_TRUE(session.StepUntil([&] { return !session.User().IsShown("Messages/Status"); }));
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string("Link copied"));
    EXPECT_TRUE(status.open());
    // The window is already open before this step; the step lets the frame show it.
    session.Step();
    EXPECT_TRUE(session.User().IsShown("Messages/Status"));
    EXPECT_LT(Alpha("Messages/Status"), 1.0f) << "it fades in";
    // Nothing closes the message here; the wait ends when its own time runs out.
    ASSERT_TRUE(session.StepUntil([&] { return !status.open(); }));
    EXPECT_TRUE(session.User().IsShown("Messages/Status")) << "it fades out where it is seen";
    EXPECT_LT(Alpha("Messages/Status"), 1.0f);
    session.User().Wait(0.3);
    EXPECT_FALSE(session.User().IsShown("Messages/Status"));
}

} // namespace
} // namespace Quarn
