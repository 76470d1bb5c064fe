/*
 * Drives the pop-ups through a simulated user: each fixture test takes a kind's default data from
 * the manager, changes it where needed, displays it, and lets time pass before it looks at texts,
 * visibility or position. The waits matter, since fades and display times run on scene time and
 * the modal's buttons answer only once it is fully shown. The anchor rules are tested apart, on
 * plain numbers without a scene.
 */
#include "engine/widgets/WidgetGroup.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/popups/PopUpLayout.h"
#include "touch_ui/popups/PopUpManager.h"
#include "touch_ui/popups/Tooltip.h"

namespace Quarn {
namespace {

class PopUps : public WidgetTest {
protected:
    // The pop-ups are built by the member initialiser below, which runs before this body, so the
    // first step already includes them.
    PopUps() { user.Step(); }

    // Tells a fade under way from a finished one, which IsUp cannot.
    float AlphaOf(std::string_view popUp) const {
        return root.Find(std::string(popUp) + "/Container")->Owner().Get<WidgetGroup>().alpha;
    }
    /// Shown means the container is active; it may still be fading.
    bool IsUp(std::string_view popUp) const { return user.IsShown(std::string(popUp) + "/Container"); }

    PopUpManager& popUps = BuildPopUps(root);
};

TEST_F(PopUps, TheDefaultModalHasOneOkButtonThatOnlyCloses) {
    ModalPopupData data = popUps.GetModalPopUpData();
    EXPECT_EQ(data.title, "Alert");
    EXPECT_EQ(data.positiveText, "Ok");
    EXPECT_EQ(data.negativeText, "");
    EXPECT_FLOAT_EQ(data.fadeDuration, UIConfig::dialogFadeTime);
    data.text = "The model could not be read.";
    popUps.DisplayModalPopUp(data);
    // Has to outlast the fade-in, since the button clicked below does not answer before it ends.
    user.Wait(0.5);

    EXPECT_EQ(user.TextOf("ModalPopUp/Title"), "Alert");
    EXPECT_EQ(user.TextOf("ModalPopUp/Body"), "The model could not be read.");
    EXPECT_EQ(user.TextOf("ModalPopUp/Positive"), "Ok");
    EXPECT_FALSE(user.IsShown("ModalPopUp/Negative"));
    EXPECT_FLOAT_EQ(AlphaOf("ModalPopUp"), 1.0f);

    user.Click("Positive");
    user.Wait(0.5);
    EXPECT_FALSE(IsUp("ModalPopUp"));
}

TEST_F(PopUps, TheModalsScrimStopsThePointerButNoticesLetItThrough) {
    int behind = 0;
    Widget& work = Ui::Area("Work").Fill().OnClick([&] { ++behind; }).Build(root);
    // As the first sibling the area lies behind the pop-ups, so it gets just the clicks that they
    // let through.
    work.Owner().SetSiblingIndex(0);
    NotificationData notice = popUps.GetNotificationData();
    notice.text = "Saved";
    popUps.DisplayNotification(notice);
    user.Wait(0.3);
    user.Click(user.CenterOf("Notification/Container"));
    EXPECT_EQ(behind, 1);

    popUps.DisplayModalPopUp(popUps.GetModalPopUpData());
    user.Wait(0.3);
    // The same corner is clicked with the modal up and again after it has closed: the count stays
    // at 1, then rises to 2.
    user.Click({10, 10});
    EXPECT_EQ(behind, 1);
    user.Click("Positive");
    user.Wait(0.3);
    user.Click({10, 10});
    EXPECT_EQ(behind, 2);
}

TEST_F(PopUps, ButtonsAnswerOnlyOnceTheModalIsFullyShown) {
    int positives = 0;
    int negatives = 0;
    ModalPopupData data = popUps.GetModalPopUpData();
    data.negativeText = "Cancel";
    data.positiveCallback = [&] { ++positives; };
    data.negativeCallback = [&] { ++negatives; };
    // A fade of a whole second leaves room to click within it; each wait of 1.2 seconds then
    // outlasts it.
    data.fadeDuration = 1.0f;
    popUps.DisplayModalPopUp(data);
    user.Step();
    EXPECT_EQ(user.TextOf("ModalPopUp/Negative"), "Cancel");

    user.Click("Negative");
    EXPECT_EQ(negatives, 0) << "clicked during the fade-in";
    user.Wait(1.2);
    user.Click("Negative");
    EXPECT_EQ(negatives, 1);
    EXPECT_TRUE(IsUp("ModalPopUp")) << "fading out";
    user.Click("Positive");
    EXPECT_EQ(positives, 0) << "clicked during the fade-out";
    user.Wait(1.2);
    EXPECT_FALSE(IsUp("ModalPopUp"));
}

TEST_F(PopUps, AModalShownByAButtonOfAnotherStaysUp) {
    int seconds = 0;
    ModalPopupData first = popUps.GetModalPopUpData();
    first.title = "Open the link?";
    // The second modal is requested from inside the first one's button, so the closing of the
    // first must not take the second down with it.
    first.positiveCallback = [&] {
        ModalPopupData denied = popUps.GetModalPopUpData();
        denied.title = "Access Denied";
        denied.positiveText = "Close";
        denied.positiveCallback = [&] { ++seconds; };
        popUps.DisplayModalPopUp(denied);
    };
    popUps.DisplayModalPopUp(first);
    user.Wait(0.5);
    user.Click("Positive");
    user.Wait(1.0);

    EXPECT_TRUE(IsUp("ModalPopUp"));
    EXPECT_FLOAT_EQ(AlphaOf("ModalPopUp"), 1.0f);
    EXPECT_EQ(user.TextOf("ModalPopUp/Title"), "Access Denied");
    user.Click("Positive");
    EXPECT_EQ(seconds, 1) << "the second modal runs its own action, not the first's";
}

TEST_F(PopUps, ANewNotificationReplacesTheOneShowingAndCountsItsTimeAnew) {
    NotificationData data = popUps.GetNotificationData();
    EXPECT_FLOAT_EQ(data.displayDuration, 4.0f);
    data.text = "Saved";
    data.displayDuration = 1.0f;
    popUps.DisplayNotification(data);
    // At 0.9 of 1 second the notice is still at full alpha; the second display then starts again
    // from alpha 0.
    user.Wait(0.9);
    EXPECT_FLOAT_EQ(AlphaOf("Notification"), 1.0f);
    EXPECT_FALSE(user.IsShown("Notification/Icon"));

    data.text = "Uploaded";
    data.icon = Sprite::Icon("cloud_done");
    popUps.DisplayNotification(data);
    EXPECT_FLOAT_EQ(AlphaOf("Notification"), 0.0f);
    EXPECT_EQ(user.TextOf("Notification/Label"), "Uploaded");
    EXPECT_TRUE(user.IsShown("Notification/Icon"));
    // This is 1.8 seconds after the first display but only 0.9 after the second, so the notice is
    // still up only if its time started over. The next 0.5 seconds bring it to 1.4, past its
    // display time and its fades.
    user.Wait(0.9);
    EXPECT_TRUE(IsUp("Notification")) << "the first display's time ran on";
    user.Wait(0.5);
    EXPECT_FALSE(IsUp("Notification"));
}

TEST_F(PopUps, FadesAndDisplayTimesStandStillWithTime) {
    BigNotificationData data = popUps.GetBigNotificationData();
    data.title = "Sync";
    data.text = "All changes are up to date.";
    data.displayDuration = 0.5f;
    // Time is halted before the display, so 2 seconds of waiting, four times the display time,
    // must not even move the fade-in.
    scene.SetTimeScale(0.0f);
    popUps.DisplayBigNotification(data);
    user.Wait(2.0);
    EXPECT_TRUE(IsUp("BigNotification"));
    EXPECT_FLOAT_EQ(AlphaOf("BigNotification"), 0.0f);

    scene.SetTimeScale(1.0f);
    user.Wait(0.3);
    EXPECT_FLOAT_EQ(AlphaOf("BigNotification"), 1.0f);
    EXPECT_EQ(user.Texts("BigNotification"), (std::vector<std::string>{"Sync", "All changes are up to date."}));
    user.Wait(1.0);
    EXPECT_FALSE(IsUp("BigNotification"));
}

TEST(TooltipAnchors, TurnAwayFromTheEdges) {
    using H = Tooltip::HorizontalAnchor;
    using V = Tooltip::VerticalAnchor;
    using Anchors = Tooltip::Anchors;
    const Rect screen{{0, 0}, {1000, 800}};
    const Vec2 border{100, 50};
    // The limits are strict: x = 100 and x = 900 still count as the centre, and y = 50 at the left
    // edge leaves the vertical at Center. At half the height, 400 gives Bottom and 401 gives Top.
    const struct {
        Vec2 point;
        Anchors anchors;
    } k_Cases[] = {
        {{50, 780}, {H::Left, V::Top}},    {{950, 400}, {H::Right, V::Center}},  {{50, 400}, {H::Left, V::Center}},
        {{500, 401}, {H::Center, V::Top}}, {{500, 400}, {H::Center, V::Bottom}}, {{100, 400}, {H::Center, V::Bottom}},
        {{900, 600}, {H::Center, V::Top}}, {{950, 20}, {H::Right, V::Bottom}},   {{500, 750}, {H::Center, V::Top}},
        {{50, 50}, {H::Left, V::Center}},  {{500, 10}, {H::Center, V::Bottom}},
    };
    for (const auto& [point, anchors] : k_Cases)
        EXPECT_EQ(Tooltip::AutoAnchor(screen, point, border), anchors) << point.x << ", " << point.y;

    EXPECT_EQ(Tooltip::ArrowRotation(H::Left, V::Top), 0.0f);
    EXPECT_EQ(Tooltip::ArrowRotation(H::Right, V::Bottom), 180.0f);
    EXPECT_EQ(Tooltip::ArrowRotation(H::Left, V::Center), 90.0f);
    EXPECT_EQ(Tooltip::ArrowRotation(H::Right, V::Center), -90.0f);
    EXPECT_EQ(Tooltip::ArrowOffsetDirection(H::Right, V::Center), Vec2(1, 0));
    EXPECT_EQ(Tooltip::ArrowOffsetDirection(H::Left, V::Top), Vec2(1, 1));
    EXPECT_EQ(Tooltip::ArrowDirection(H::Left, V::Bottom), Vec2(-1, -1));
}

TEST_F(PopUps, ATooltipsArrowTipRestsOnThePoint) {
    // The points lie near corners, near edges and in the open, so that arrows on the box's sides
    // as well as on its top and bottom are tried.
    for (const Vec2 point :
         {Vec2(40, 715), Vec2(40, 360), Vec2(1270, 360), Vec2(1240, 5), Vec2(640, 200), Vec2(640, 600)}) {
        TooltipData data = popUps.GetTooltipData();
        data.text = "Measure the distance between two points";
        data.worldPosition = point;
        popUps.DisplayTooltip(data);
        user.Wait(0.2);
        const Widget& arrow = *root.Find("Tooltip/Arrow");
        // The arrow's picture points up, so its tip is the middle of its top edge.
        const Vec2 tip = arrow.LocalToScreen({0, arrow.Size().y / 2});
        EXPECT_NEAR(tip.x, point.x, 0.5f);
        EXPECT_NEAR(tip.y, point.y, 0.5f);
        const Rect box = root.Find("Tooltip/Container")->ScreenRect();
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_LE(box.max.x, 1280.0f);
        // The arrow stands between box and point, so the box must not cover what it refers to.
        EXPECT_FALSE(box.Contains(point));
    }
}

} // namespace
} // namespace Quarn
