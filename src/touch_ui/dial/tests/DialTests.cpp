/*
 * Tests the dial by dragging a simulated mouse around its ring, and the scaler, the converter, the
 * graduation and the self-contained mark by direct calls. The dial cases start with Place, which
 * shows a dial and records what it raises, then drag or write values and compare the selection,
 * the label and the ring's angle. Pointer angles run counter-clockwise from 3 o'clock, so a left
 * dial's neutral direction is 180.
 */
#include "engine/widgets/Label.h"
#include "support/base/LogCapture.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/dial/DialControlMarkedEntry.h"

#include <numbers>

namespace Quarn {
namespace {

using namespace Ui;

class Dials : public WidgetTest {
protected:
    DialControl& Place(DialSettings settings, float value = 5.0f) {
        DialControl& made = Show(Dial("Dial", std::move(settings)).At(Anchor::Center)).Owner().Get<DialControl>();
        made.SetSelectedValue(value);
        // Subscribed only after the starting value is written. A second Place in the same test
        // replaces the subscription, so only the newest dial is heard from then on.
        heard = made.onSelectedValueChanged.Subscribe([this](float v) { values.push_back(v); });
        user.Step();
        return made;
    }
    static DialSettings Increments() {
        // The rest keeps its defaults: bounds 0 to 10 and half an arc of 90 degrees, which makes
        // one unit of value worth 18 degrees.
        return {.markedEntryType = MarkedEntryType::Increments, .displayNumberType = NumberType::Float};
    }
    Vec2 Center() const { return user.Find("Dial/Ring").ScreenPosition(); }
    /// The point at `degrees` counter-clockwise from 3 o'clock, `radius` from the centre.
    Vec2 OnCircle(float degrees, float radius = 150.0f) const {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        return Center() + radius * Vec2(std::cos(radians), std::sin(radians));
    }
    /// Drags along the circle, a step a frame.
    void Turn(float fromDegrees, float toDegrees, int steps = 9, float radius = 150.0f) {
        user.MoveMouse(OnCircle(fromDegrees, radius));
        user.PressMouse();
        // Starts at 1 because the press already stands at the first angle; the last step lands on
        // the final one. From 180 to 225 in 9 steps, the pointer moves 5 degrees a frame.
        for (int i = 1; i <= steps; ++i)
            user.MoveMouse(OnCircle(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps, radius));
        user.ReleaseMouse();
    }
    std::string Shown() const { return user.TextOf("Dial/Selector Background"); }

    std::vector<float> values;
    Subscription heard;
};

TEST_F(Dials, ALeftDialDraggedDownFromNineOClockTurnsWithThePointer) {
    DialControl& dial = Place(Increments());
    EXPECT_EQ(Shown(), "5.00");
    // 45 degrees at 18 a unit are worth 2.5, which takes the value from 5 to 7.5.
    Turn(180, 225);
    EXPECT_NEAR(dial.selectedValue(), 7.5f, 0.01f);
    EXPECT_EQ(Shown(), "7.50");
    // The scaler puts 7.5 at -45, and the ring turns by the opposite angle to bring that mark
    // under the arrow.
    EXPECT_NEAR(user.Find("Dial/Ring").Angle(), 45.0f, 0.1f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 7.5f, 0.01f);
}

TEST_F(Dials, IncrementsAreRoundedToShortNumbers) {
    DialControl& dial = Place(Increments());
    // Five inner marks between the two bounds make six gaps of 1.667. Unrounded, the marks would
    // stand at 1.667, 3.333, 5, 6.667 and 8.333, so each moves by at most 0.17.
    const std::vector<float> expected{0, 1.5f, 3.5f, 5, 6.5f, 8.5f, 10};
    const std::vector<float> entries = dial.CurrentEntries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_NEAR(entries[i], expected[i], 1e-5f) << i;
    std::vector<std::string> labels;
    for (const std::string& text : user.Texts("Dial/Ring"))
        labels.push_back(text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0.0", "1.5", "3.5", "5.0", "6.5", "8.5", "10.0"}));
    EXPECT_EQ(user.Get<Label>("Mark/Label").GetColor().a, 1.0f) << "the mark of 0 is far from the arrow";
}

TEST_F(Dials, WritingTheValueClampsAndTurnsTheRingSilently) {
    DialControl& dial = Place(Increments());
    dial.SetSelectedValue(42.0f);
    EXPECT_EQ(dial.selectedValue(), 10.0f);
    // The maximum lies at the scaler's -90, so the ring stands at +90.
    EXPECT_NEAR(user.Find("Dial/Ring").Angle(), 90.0f, 0.01f);
    dial.SetMinimumValue(2.0f);
    dial.SetSelectedValue(-1.0f);
    EXPECT_EQ(dial.selectedValue(), 2.0f);
    EXPECT_TRUE(values.empty());
}

TEST_F(Dials, ADragWithinTheDeadZoneTurnsNothing) {
    DialControl& dial = Place(Increments());
    user.MoveMouse(OnCircle(180, 15));
    user.PressMouse();
    // The pointer travels 110 degrees in all, more than the 90 that separate 5 from the maximum,
    // but at 15 pixels it stays inside the default dead zone of 20.
    for (const float degrees : {200.0f, 230.0f, 260.0f, 290.0f})
        user.MoveMouse(OnCircle(degrees, 15));
    user.ReleaseMouse();
    EXPECT_EQ(dial.selectedValue(), 5.0f);
    EXPECT_TRUE(values.empty());
}

TEST_F(Dials, ManualDialsTakeTheirBoundsFromTheirEntries) {
    LogCapture log;
    // The entries are out of order on purpose of the check: the bounds must be the smallest and
    // the largest, not the first and the last. The starting value 4 is no entry and is kept, since
    // selection is not restricted.
    DialControl& dial = Place({.markedEntries = {3, 1, 12, 6}}, 4.0f);
    EXPECT_EQ(dial.minimumValue(), 1.0f);
    EXPECT_EQ(dial.maximumValue(), 12.0f);
    EXPECT_EQ(Shown(), "4");
    dial.SetMinimumValue(0.0f);
    EXPECT_TRUE(log.Contains("DialControl uses Manual mode, minimum value is ignored."));
    EXPECT_EQ(dial.minimumValue(), 1.0f);

    DialControl& counting = Place(Increments());
    EXPECT_THROW(counting.SetMarkedEntries({1, 2}), std::logic_error);
}

TEST_F(Dials, AnArcOfNoWidthKeepsItsMarksAsTheyAre) {
    DialSettings settings = Increments();
    // Dividing by a range of 0 yields infinities or NaN, which the finite check below would catch.
    settings.angularRange = 0;
    DialControl& dial = Place(settings);
    for (const float entry : dial.CurrentEntries())
        EXPECT_TRUE(std::isfinite(entry)) << entry;
    EXPECT_EQ(dial.CurrentEntries().front(), 0.0f);
    EXPECT_EQ(dial.CurrentEntries().back(), 10.0f);
}

TEST_F(Dials, ReleasingWithRestrictedSelectionMovesToTheNearestEntrySilently) {
    DialSettings settings = Increments();
    settings.restrictSelectionToEntries = true;
    DialControl& dial = Place(settings);
    // Ten degrees are worth 0.556, so the drag ends near 5.56. The nearest entry is 5, the next
    // one being 6.5, and the release goes back to it.
    Turn(180, 190);
    EXPECT_EQ(dial.selectedValue(), 5.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 5.55f, 0.05f) << "the drag was heard, the release not";
}

TEST_F(Dials, ASlowDragStopsAtAMarkUntilItGoesOnPastTheExitAngle) {
    DialSettings settings = Increments();
    settings.snapOnPointerDrag = true;
    settings.angularSnapThreshold = 4.0f;
    // Set so high that the speed of the drag does not keep it from being caught.
    settings.snapKineticEnergyThreshold = 1e9f;
    settings.exitSnapAngularThreshold = 10.0f;
    DialControl& dial = Place(settings, 4.5f);
    // 4.5 sits 9 degrees from the mark of 5; a free turn of 12 degrees would end at 5.17.
    Turn(180, 192, 12);
    EXPECT_NEAR(dial.selectedValue(), 5.0f, 1e-5f) << "caught by the mark";
    // Thirty degrees are worth 1.67, so the value ends above 5.5 even if the mark holds back part
    // of the turn.
    Turn(180, 210, 30);
    EXPECT_GT(dial.selectedValue(), 5.5f) << "released beyond the exit angle";
}

TEST(DialScaling, EqualBoundsMapEverythingToZero) {
    const DefaultScaler& scaler = DefaultScaler::Shared();
    EXPECT_EQ(scaler.ValueToAngle(3, 3, 90, 7), 0.0f);
    EXPECT_EQ(scaler.AngleToValue(3, 3, 90, 45), 0.0f);
    // The maximum belongs to the negative end of the arc and the minimum to the positive one.
    EXPECT_EQ(scaler.ValueToAngle(0, 10, 90, 10), -90.0f);
    EXPECT_EQ(scaler.AngleToValue(0, 10, 90, 90), 0.0f);
    EXPECT_EQ(DefaultConverter::Shared().ConvertSelectedValLabel(2.5f, true), "2");
    EXPECT_EQ(DefaultConverter::Shared().ConvertSelectedValLabel(3.5f, true), "4");
    // 2.25 is exact in binary, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(DefaultConverter::Shared().ConvertTickLabels(2.25f), "2.2");
}

TEST(DialGraduation, MarksAreSolidAndTheScaleIsHalfBright) {
    const CircularGraduation::Parameters parameters{.angularRange = 90, .scaleDensityHint = 10};
    const std::vector<float> entries{0, 5, 10};
    const auto& pixels = CircularGraduation::Draw(parameters, entries, 0, 10, DefaultScaler::Shared());
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1023], 255);
    EXPECT_EQ(pixels[2047], 255);
    EXPECT_EQ(pixels[205], 127) << "the scale line of 1 at 0.1 of the way";
    // Index 100 is about 0.05 of the way, between the scale lines of 0 and 1.
    EXPECT_EQ(pixels[100], 0);

    // Equal bounds have no scale, and every mark falls in the middle.
    const auto& flat = CircularGraduation::Draw(parameters, entries, 4, 4, DefaultScaler::Shared());
    EXPECT_EQ(flat[1023], 255);
    // The three entries share one place, so only a single mark's width of pixels is lit.
    EXPECT_EQ(std::count_if(flat.begin(), flat.end(), [](uint8_t p) { return p > 0; }), 4);
}

} // namespace
} // namespace Quarn

namespace Quarn {
namespace {

TEST_F(Dials, AMarkOfItsOwnSaysWhereItStandsWhenTapped) {
    Widget& mark = Show(Ui::Area("Mark", {Ui::Plate("Button", k_Transparent).Size(48, 24).Add(Ui::Caption("6.0"))})
                            .Size(1)
                            .At(Anchor::Center)
                            .With<DialControlMarkedEntry>());
    auto& entry = mark.Owner().Get<DialControlMarkedEntry>();
    std::vector<float> taps;
    const Subscription tapped = entry.entryTapped.Subscribe([&](float angle) { taps.push_back(angle); });
    // Set after the subscription: the tap must report the angle of the moment, not the one at
    // construction.
    entry.SetAngle(30);
    entry.SetRadius(120);
    entry.SetFontSize(16);
    user.Step();
    EXPECT_EQ(user.Find("Mark/Button").AnchoredPosition().x, -120.0f);
    EXPECT_EQ(entry.text(), "6.0");
    user.Click("Mark/Button");
    entry.SetInteractable(false);
    // Clicks the spot where the button stands. The mark no longer takes taps, so the first one
    // stays alone in the list.
    user.Click(user.CenterOf("Mark/Button"));
    EXPECT_EQ(taps, std::vector<float>{30});
}

} // namespace
} // namespace Quarn
