/*
 * Drives the touch buttons, the slide toggle and the value label with simulated mouse input and
 * direct calls, and checks their state, colours and events. The slide toggle's fixture shows one
 * switch and records each `onValueChanged` in a list, which tells a silent change from one made by
 * the user. The waits give colours and the handle time to settle before they are read.
 */
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/controls/PropertyLabel.h"
#include "touch_ui/controls/SlideToggle.h"

namespace Quarn {
namespace {

using namespace Ui;

class TouchButtons : public WidgetTest {};

TEST_F(TouchButtons, ATapIsHeardButOnlyTheOwnerTurnsAToggleOn) {
    ButtonControl& button = Show(TouchButton("Walk", "Walk", "directions_walk")).Owner().Get<ButtonControl>();
    int taps = 0;
    const Subscription tapped = button.onControlTap.Subscribe([&] { ++taps; });
    user.Click("Walk");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button.IsOn());
    EXPECT_EQ(button.TargetImage()->GetColor(), UIConfig::propertyBaseColor);

    button.SetOn(true);
    // Nothing waits between `SetOn` and these checks, so the new colours must be in place when it
    // returns.
    EXPECT_EQ(button.TargetImage()->GetColor(), UIConfig::propertySelectedColor);
    EXPECT_EQ(user.Get<Label>("Walk/Caption").GetColor(), UIConfig::propertyTextSelectedColor);
    EXPECT_EQ(button.Text(), "Walk");

    button.SetInteractable(false);
    // The locked button ignores this click, so the count stays at the 1 from before.
    user.Click("Walk");
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchButtons, OnlyAPushButtonDarkensWhilePressed) {
    // The last argument makes "Push" a push button; "Toggle" keeps the default, and its face must
    // not change while it is held.
    Show(Row({TouchButton("Push", "Reset", {}, false), TouchButton("Toggle", "Orbit")}));
    for (const char* name : {"Push", "Toggle"}) {
        user.MoveMouse(user.CenterOf(name));
        user.PressMouse();
        user.Wait(0.2);
        const Color face = user.Get<ButtonControl>(name).TargetImage()->GetColor();
        EXPECT_EQ(face, std::string(name) == "Push" ? UIConfig::propertyPressedColor : UIConfig::propertyBaseColor)
            << name;
        user.ReleaseMouse();
        user.Wait(0.2);
        EXPECT_EQ(user.Get<ButtonControl>(name).TargetImage()->GetColor(), UIConfig::propertyBaseColor) << name;
    }
}

class SlideToggles : public WidgetTest {
protected:
    SlideToggles() : toggle(Show(Switch("Shadows")).Owner().Get<SlideToggle>()) {
        heard = toggle.onValueChanged.Subscribe([this](bool on) { changes.push_back(on); });
    }
    /// Presses the middle of the switch and moves the mouse by `dx` in small steps.
    void PressAndMove(float dx) {
        const Vec2 start = user.CenterOf("Shadows");
        user.MoveMouse(start);
        user.PressMouse();
        // Six equal steps: for dx = 21 they lie 3.5 apart, so only the last one passes the 20
        // pixel threshold. The mouse button stays down, and the caller releases it.
        for (int i = 1; i <= 6; ++i)
            user.MoveMouse(start + Vec2(dx * static_cast<float>(i) / 6, 0));
    }

    SlideToggle& toggle;
    std::vector<bool> changes;
    // Declared after `changes` and so destroyed before it: the callback can never write to a list
    // that is gone.
    Subscription heard;
};

TEST_F(SlideToggles, ADragPastTheThresholdSwitchesAtOnceAndTheReleaseAddsNothing) {
    PressAndMove(21);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, std::vector<bool>{true});
    user.ReleaseMouse();
    // The state switched during the drag, but the handle is still sliding; its x is final only
    // after the wait.
    user.Wait(0.3);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_NEAR(user.Find("Shadows/Handle").AnchoredPosition().x, 11.0f, 0.01f) << "a quarter of the track";
}

TEST_F(SlideToggles, ADragTowardTheSideItIsOnCountsAsATap) {
    toggle.SetOn(true);
    EXPECT_TRUE(changes.empty());
    // The steps to 25 and 30 pass the threshold toward the side the toggle is already on, so
    // nothing is heard until the release acts as a tap.
    PressAndMove(30);
    EXPECT_TRUE(changes.empty());
    user.ReleaseMouse();
    EXPECT_EQ(changes, std::vector<bool>{false});
    user.Click("Shadows");
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(SlideToggles, ALockedToggleIsFaintAndDeaf) {
    toggle.SetInteractable(false);
    // The track takes its faint colour at once, while the handle fades by a tween that needs the
    // wait.
    user.Wait(0.3);
    EXPECT_NEAR(user.Get<Picture>("Shadows/Track").GetColor().a, 0.3f, 1e-5f);
    EXPECT_NEAR(user.Get<Picture>("Shadows/Handle").GetColor().a, 0.3f, 1e-5f);
    user.Click("Shadows");
    PressAndMove(40);
    user.ReleaseMouse();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(SlideToggles, AsAPropertyItTakesOnlyBooleansAndListensWhileTheTokenLives) {
    EXPECT_EQ(toggle.type(), typeid(bool));
    // The cast throws before `SetOn` is reached, so the toggle is still off here.
    EXPECT_THROW(toggle.SetObjectValue(std::string("on")), std::bad_any_cast);
    toggle.SetObjectValue(true);
    EXPECT_TRUE(std::any_cast<bool>(toggle.objectValue()));
    EXPECT_TRUE(changes.empty());

    int calls = 0;
    std::optional<Subscription> listening = toggle.AddListener([&] { ++calls; });
    user.Click("Shadows");
    // Dropping the token ends the subscription: the second click still switches the toggle, but
    // the count stays at 1.
    listening.reset();
    user.Click("Shadows");
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtons, AValueLabelTakesTextOrNothing) {
    PropertyValueLabel& label =
        Show(Body("12 m").Named("Length").With<PropertyValueLabel>()).Owner().Get<PropertyValueLabel>();
    EXPECT_EQ(label.value(), "12 m");
    // An empty `std::any` clears the text, whereas a float is refused with an exception.
    label.SetObjectValue(std::any());
    EXPECT_EQ(label.value(), "");
    EXPECT_THROW(label.SetObjectValue(3.0f), std::bad_any_cast);
}

} // namespace
} // namespace Quarn
