/*
 * Tests the fading windows, the tab strip and the foldout as a user would meet them, on widgets
 * that are really shown. The tests change a window, let time pass through `user`, and read the
 * canvas, the group or the widget's position afterwards. Most waits are longer than the animation,
 * while a single step catches it on its way. `Windows` counts the open and close events, and
 * `Tabs` builds a strip of three windows with a manager.
 */
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetGroup.h"
#include "support/base/LogCapture.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/windows/DialogWindow.h"
#include "touch_ui/windows/FoldoutRect.h"
#include "touch_ui/windows/UITabManager.h"

namespace Quarn {
namespace {

using namespace Ui;

// `window` is declared first because the subscriptions made in the constructor need it.
class Windows : public WidgetTest {
protected:
    Windows() {
        opens = window.dialogOpen().Subscribe([this] { ++opened; });
        closes = window.dialogClose().Subscribe([this] { ++closed; });
    }
    bool Visible() const { return window.Owner().Get<Canvas>().IsEnabled(); }
    const WidgetGroup& Group() const { return window.Owner().Get<WidgetGroup>(); }

    DialogWindow& window =
        Show(Panel("Filters", {Body("Walls")}).Size(300, 200).With<DialogWindow>()).Owner().Get<DialogWindow>();
    int opened = 0;
    int closed = 0;
    Subscription opens;
    Subscription closes;
};

// The window starts open, so `Open` raises nothing. Of the two calls to `Close`, just the first
// changes the state and is counted.
TEST_F(Windows, OpeningAnOpenWindowRaisesNothingButStillApplies) {
    EXPECT_TRUE(window.open()) << "its canvas was enabled";
    window.Open();
    user.Wait(0.2);
    EXPECT_EQ(opened, 0);
    window.Close(true);
    window.Close(true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(user.IsShown("Filters"));
}

// The closing fade is one step old when `Open` replaces it. If it ran on, its completion would
// hide the window again. Both events count, since the state changes as a fade starts and not as it
// ends.
TEST_F(Windows, AnAnimatedCloseThenOpenEndsOpen) {
    window.Close();
    user.Step();
    window.Open();
    user.Wait(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window.open());
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Group().alpha, 1.0f);
    EXPECT_TRUE(Group().interactable && Group().blocksPointer);
}

TEST_F(Windows, AnOpeningThatIsNotInteractableBecomesSoWhenItEnds) {
    window.Close(true);
    window.Open(false, false);
    EXPECT_FALSE(Group().interactable);
    // One step is enough to leave alpha 0 but not to reach 1, which proves that the canvas was
    // switched on at the start of the fade.
    user.Step();
    EXPECT_TRUE(Visible()) << "a closed window fades in where it is seen";
    EXPECT_GT(Group().alpha, 0.0f);
    EXPECT_LT(Group().alpha, 1.0f);
    user.Wait(0.3);
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Visible());
}

// The wait is there to give the replaced closing fade the time in which it would have hidden the
// window.
TEST_F(Windows, AnInstantStepEndsTheFadeThatWasRunning) {
    window.Close();
    user.Step();
    window.Open(true);
    user.Wait(0.3);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Group().alpha, 1.0f);
}

TEST_F(Windows, MakingAClosedWindowInteractableWarns) {
    window.Close(true);
    // Captured from here on, so that the message can come from nothing but the next call.
    LogCapture log;
    window.SetInteractable(true);
    EXPECT_TRUE(log.Contains("You are setting a window to be interactable but it is not visible."));
    EXPECT_TRUE(Group().interactable);
}

// Three tabs of 300 by 200 stand at x = 0, 300 and 600 in a strip, inside an area that clips to
// the size of one.
class Tabs : public WidgetTest {
protected:
    Tabs() {
        Widget& tabs = Show(Area("Tabs", {Area("Strip", {Tab("Topics", 0), Tab("Comments", 1), Tab("People", 2)})
                                              .Size(300, 200)
                                              .At(Anchor::BottomLeft)})
                                .Size(300, 200)
                                .Clip());
        manager = &tabs.Owner().Add<UITabManager>(
            *tabs.Find("Strip"), std::vector{&Dialog("Topics"), &Dialog("Comments"), &Dialog("People")});
        // The three windows start open, so this first choice also closes the other two.
        manager->SetActiveTab(0, true);
    }
    static Element Tab(std::string name, int index) {
        return Panel(name, {Body(name)})
            .Size(300, 200)
            .At(Anchor::BottomLeft, {300.0f * index, 0})
            .With<DialogWindow>();
    }
    DialogWindow& Dialog(std::string_view name) const { return root.Find(name)->Owner().Get<DialogWindow>(); }
    float StripX() const { return root.Find("Strip")->AnchoredPosition().x; }

    UITabManager* manager = nullptr;
};

TEST_F(Tabs, ATabSlidesIntoViewAndTheOthersClose) {
    EXPECT_FALSE(Dialog("Comments").open());
    manager->SetActiveTab(2);
    user.Step();
    EXPECT_TRUE(Dialog("People").open());
    // Still on the way after one step: tab 2 needs the strip at -2 * 300 = -600.
    EXPECT_GT(StripX(), -600.0f);
    // Longer than the 0.2 seconds a slide takes, so the other tabs have been closed too.
    user.Wait(0.3);
    EXPECT_FLOAT_EQ(StripX(), -600.0f);
    EXPECT_EQ(user.Texts("Tabs"), std::vector<std::string>{"People"});
    EXPECT_FALSE(Dialog("Topics").open());

    manager->SetActiveTab(2);
    EXPECT_FLOAT_EQ(StripX(), -600.0f);
}

TEST_F(Tabs, AnIndexOutsideTheTabsIsAnErrorAndChangesNothing) {
    // The values just outside the range 0 to 2, one on each side. Each gets its own log, so the
    // message of the first cannot satisfy the check for the second.
    for (const int index : {3, -1}) {
        LogCapture log;
        manager->SetActiveTab(index, true);
        EXPECT_TRUE(log.Contains("You are trying to set a tab index for a tab dialog that doesn't exist.")) << index;
        EXPECT_EQ(manager->activeTabIndex(), 0);
        EXPECT_TRUE(Dialog("Topics").open());
    }
}

TEST_F(Windows, AFoldoutMovesBetweenItsRectanglesAndSaysSoOnce) {
    Widget& panel = Show(Plate("Info", k_White).At(Anchor::BottomLeft).Size(200, 300));
    // The corners give a size of 200 by 48 when folded and 200 by 300 when unfolded. It starts
    // unfolded, as no third argument is passed.
    FoldoutRect& foldout = panel.Owner().Add<FoldoutRect>(Rect{{10, 0}, {210, 48}}, Rect{{10, 0}, {210, 300}});
    int folds = 0;
    const Subscription folding = foldout.rectFolded.Subscribe([&] { ++folds; });
    foldout.Fold();
    // Repeating the call starts the movement again from the present place but raises no second
    // event.
    foldout.Fold();
    user.Wait(0.25);
    EXPECT_GT(panel.Size().y, 48.0f);
    user.Wait(0.4);
    EXPECT_EQ(folds, 1);
    EXPECT_EQ(panel.Size(), Vec2(200, 48));
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(10, 0));
    // Checked without a wait, as an instant change is applied before the call returns.
    foldout.Unfold(true);
    EXPECT_EQ(panel.Size(), Vec2(200, 300));
}

} // namespace
} // namespace Quarn
