/*
 * Exercises the circular slider, the joystick and the progress ring through simulated touches and
 * real waiting time. Positions are worked out from the middle of the shown widget, so the cases do
 * not depend on where the layout puts it. Waits are longer than the transitions they cover, and
 * checks made before a wait look at the state in mid-animation. The last case uses two fingers at
 * once to show that the controls do not disturb each other.
 */
#include "engine/widgets/Picture.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/sliders/JoystickControl.h"
#include "touch_ui/sliders/ProgressIndicatorControl.h"

#include <numbers>

namespace Quarn {
namespace {

using namespace Ui;

class Sliders : public WidgetTest {};

TEST_F(Sliders, ACircularSliderTakesTheAngleOfTheTouchOnItsArc) {
    auto& slider = Show(CircularSlider("Sun", 300, {.minimumValue = 0, .maximumValue = 10}).At(Anchor::Center))
                       .Owner()
                       .Get<CircularSliderControl>();
    std::vector<float> heard;
    const Subscription listening = slider.onSelectedValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    const Vec2 center = user.CenterOf("Sun");
    const auto at = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        // A radius of 100 lies outside the dead zone of 20 and inside the disc, whose radius is
        // 150.
        return center + 100.0f * Vec2(std::cos(radians), std::sin(radians));
    };
    const struct {
        float degrees;
        // The arc runs from 90 down to -90 degrees, so 45 is a quarter of the way and gives 2.5.
        // The order matters: 100 and 180 lie outside the arc and must repeat the value of the
        // entry before them.
        float value;
    } k_Touches[] = {{0, 5}, {-90, 10}, {90, 0}, {100, 0}, {45, 2.5f}, {180, 2.5f}};
    for (const auto& [degrees, value] : k_Touches) {
        user.Click(at(degrees));
        EXPECT_NEAR(slider.selectedValue(), value, 1e-4f) << degrees;
    }
    // The four are 5, 10, 0 and 2.5. Press and release of a click both reach the slider, but the
    // release finds the value unchanged and stays silent.
    EXPECT_EQ(heard.size(), 4u) << "the touches outside the arc changed nothing";
    // Beyond the dead zone this direction would give 5, so a value still at 2.5 shows that the
    // touch was ignored.
    user.Click(center + Vec2(10, 0));
    EXPECT_NEAR(slider.selectedValue(), 2.5f, 1e-4f) << "the dead zone";
}

TEST_F(Sliders, TheCornersOfADiscLetThePointerThrough) {
    int behind = 0;
    Show(Area("Behind").Fill().OnClick([&] { ++behind; }));
    auto& slider = Show(CircularSlider("Sun", 300, {.minimumValue = 0, .maximumValue = 10}).At(Anchor::Right))
                       .Owner()
                       .Get<CircularSliderControl>();
    const Rect bounds = user.Find("Sun").ScreenRect();
    // This point is 140 right of and 140 above the middle, about 198 away, so it is inside the
    // square but outside the disc.
    user.Click(bounds.max - Vec2(10));
    EXPECT_EQ(behind, 1);
    user.Click(bounds.Center() + Vec2(120, 0));
    EXPECT_EQ(behind, 1);
    EXPECT_NEAR(slider.selectedValue(), 5.0f, 1e-4f);
}

TEST_F(Sliders, ACircularSliderWithoutStepsDrawsNoMarks) {
    CircularSliderSettings settings;
    // Leaves the list of marks empty, which the graduation has to accept without throwing.
    settings.graduationSteps = 0;
    EXPECT_NO_THROW(Show(CircularSlider("Empty", 200, settings)));
}

TEST_F(Sliders, AJoystickStopsAtTheEdgeAndSpringsBackWhenLetGo) {
    Show(Area("Stick area", {Joystick("Stick", 200).At(Anchor::BottomLeft, {100, 100})}).Fill());
    auto& stick = user.Get<JoystickControl>("Thumb");
    const Vec2 start = user.CenterOf("Thumb");
    user.MoveMouse(start);
    user.PressMouse();
    // The last move goes far beyond the stick, where the axis must stay at length 1. The thumb
    // then stands at 0.4 * 200 = 80, not under the pointer.
    for (const float dx : {20.0f, 100.0f, 400.0f})
        user.MoveMouse(start + Vec2(dx, 0));
    EXPECT_NEAR(glm::length(stick.inputAxis()), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.inputAxis().x, 1.0f, 1e-5f);
    EXPECT_NEAR(user.Find("Thumb").AnchoredPosition().x, 0.4f * 200, 1e-3f);
    user.ReleaseMouse();
    // Checked before any wait: the axis drops to zero with the release, while the thumb still has
    // to travel.
    EXPECT_EQ(stick.inputAxis(), Vec2(0.0f));
    EXPECT_GT(user.Find("Thumb").AnchoredPosition().x, 0.0f) << "the thumb is still on its way back";
    // Twice the return time of 0.1 seconds, which leaves room for the extra frame before the area
    // is hidden.
    user.Wait(0.2);
    EXPECT_FALSE(user.IsShown("Stick")) << "the persistent stick hides with its area";
}

TEST_F(Sliders, AJoystickNeedsAWidgetForAParent) {
    SceneObject& lone = scene.Create("Lone");
    // The parent is checked before anything is subscribed, so the failed construction leaves no
    // handlers behind.
    EXPECT_THROW(lone.Add<JoystickControl>(), MissingObjectError);
}

TEST_F(Sliders, FillingAfterSpinningStartsFromTheLastProgress) {
    auto& ring = Show(ProgressRing("Loading", 48)).Owner().Get<ProgressIndicatorControl>();
    ring.SetProgress(0.4f);
    // The fill takes 0.1 seconds, so it has finished before its value is compared.
    user.Wait(0.2);
    EXPECT_FLOAT_EQ(ring.currentProgress(), 0.4f);
    ring.StartLooping();
    user.Wait(0.5);
    EXPECT_LT(user.Find("Loading/Background").Angle(), -45.0f);
    ring.SetProgress(0.8f);
    EXPECT_EQ(user.Find("Loading/Background").Angle(), 0.0f);
    // The tolerance of 0.1 tells the two starting points apart, as the quarter of the spin is 0.15
    // away from 0.4.
    EXPECT_NEAR(user.Get<Picture>("Loading/Progress").FillAmount(), 0.4f, 0.1f) << "from 0.4, not the spinning quarter";
    user.Wait(0.3);
    EXPECT_FLOAT_EQ(user.Get<Picture>("Loading/Progress").FillAmount(), 0.8f);
    EXPECT_EQ(user.Find("Loading/Background").Angle(), 0.0f) << "the spin stopped";
    // The end caps sit on the ring where the arc starts and ends.
    const Vec2 center = user.CenterOf("Loading");
    EXPECT_NEAR(user.CenterOf("Left Corner").x, center.x, 0.01f);
    EXPECT_GT(user.CenterOf("Left Corner").y, center.y + 20);
    // The arc starts at the top. Turning clockwise by 288 degrees ends where 72 degrees the other
    // way would, which is left of the middle and slightly above it.
    EXPECT_LT(user.CenterOf("Right Corner").x, center.x - 10) << "0.8 of a clockwise turn ends left of the top";
}

class TwoHands : public WidgetTest {};

TEST_F(TwoHands, OneFingerOnTheStickAndOneOnTheArcWorkTogether) {
    Show(Area("Hud", {Area("Stick area", {Joystick("Stick", 200).At(Anchor::BottomLeft, {60, 60})}).Fill(),
                      CircularSlider("Sun", 300, {.minimumValue = 0, .maximumValue = 10}).At(Anchor::Right, {-60, 0})})
             .Fill());
    auto& stick = user.Get<JoystickControl>("Thumb");
    auto& sun = user.Get<CircularSliderControl>("Sun");
    const Vec2 thumb = user.CenterOf("Thumb");
    const Vec2 center = user.CenterOf("Sun");
    user.FingerDown(1, thumb);
    user.FingerDown(2, center + Vec2(0, 100));
    for (int i = 1; i <= 8; ++i) {
        // Sweeps from 90 degrees at the start to 0 at the eighth step, which takes the value from
        // 0 to 5. The moves alternate with those of the first finger, so both drags stay open
        // throughout.
        const float turn = 0.5f * std::numbers::pi_v<float> * (1.0f - static_cast<float>(i) / 8);
        user.FingerMove(1, thumb + Vec2(0, 12.0f * static_cast<float>(i)));
        user.FingerMove(2, center + 100.0f * Vec2(std::cos(turn), std::sin(turn)));
    }
    // The thumb's finger has moved 8 * 12 = 96 pixels up on a stick of 200, and 2 * 96 / 200 =
    // 0.96, well above the limit.
    EXPECT_GT(stick.inputAxis().y, 0.5f);
    EXPECT_NEAR(stick.inputAxis().x, 0.0f, 0.05f);
    EXPECT_NEAR(sun.selectedValue(), 5.0f, 0.1f);
    user.FingerUp(2, center + Vec2(100, 0));
    EXPECT_GT(stick.inputAxis().y, 0.5f) << "lifting the other finger leaves the stick alone";
    user.FingerUp(1, thumb);
    EXPECT_EQ(stick.inputAxis(), Vec2(0.0f));
}

} // namespace
} // namespace Quarn
