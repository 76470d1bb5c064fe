/*
 * Drives the segment rows and the number fields with a simulated mouse and compares what the owner
 * hears with what the screen shows. A case shows an element, acts through `user`, then checks the
 * collected events, the label text, the colours or the fill. The segment cases share `changes`,
 * which `Place` hooks up, while the number cases that listen keep a vector of their own. The range
 * cases depend on the width they set, so changing a width changes the expected values.
 */
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "support/engine/WidgetTest.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/properties/SegmentedControls.h"

namespace Quarn {
namespace {

using namespace Ui;

class Segments : public WidgetTest {
protected:
    // Call it before the gesture under test, as `changes` hears nothing earlier. It works for a
    // carousel too, because that class derives from the type returned here.
    SegmentedPropertyControl& Place(Element element) {
        SegmentedPropertyControl& made = Show(std::move(element).Width(600)).Owner().Get<SegmentedPropertyControl>();
        heard = made.onValueChanged.Subscribe([this](int index) { changes.push_back(index); });
        return made;
    }
    /// Presses the segment, moves in small steps by `dx`, and releases.
    void DragFrom(std::string_view segment, float dx) {
        const Vec2 start = user.CenterOf(segment);
        user.MoveMouse(start);
        user.PressMouse();
        // Six equal steps put a drag of 120 at 20, 40, 60, 80, 100 and 120, so the switch distance
        // of 110 is crossed on the last move alone, right before the release.
        for (int i = 1; i <= 6; ++i)
            user.MoveMouse(start + Vec2(dx * static_cast<float>(i) / 6, 0));
        user.ReleaseMouse();
    }

    // Declared before `heard` because members are destroyed in reverse order: the subscription
    // goes first, while the vector its lambda writes to still exists.
    std::vector<int> changes;
    Subscription heard;
};

TEST_F(Segments, ADragPastTheThresholdMovesOneSegmentAndTheReleaseAddsNothing) {
    SegmentedPropertyControl& control = Place(Ui::Segments("Quality", {"Low", "Medium", "High"}));
    control.SetActivePropertyIndex(1);
    EXPECT_TRUE(changes.empty()) << "the owner's write is silent";
    DragFrom("Medium", 120);
    // One entry covers both rules: the drag moved from 1 to 2, and the release over the row did
    // not raise a second event.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(control.activePropertyIndex(), 2);
    EXPECT_EQ(user.Get<Label>("High/Label").GetColor(), UIConfig::propertyTextBaseColor);
    EXPECT_EQ(user.Get<Label>("Low/Label").GetColor(), UIConfig::propertyTextInactiveColor);
}

TEST_F(Segments, ADragTowardAMissingNeighbourStillCountsAsATap) {
    SegmentedPropertyControl& control = Place(Ui::Segments("Quality", {"Low", "Medium", "High"}));
    DragFrom("High", 120);
    // The row starts at index 0 and the drag points past index 2, where there is no segment. The
    // result is the pressed segment, 2, and not a step from the active one, which would give 1.
    EXPECT_EQ(changes, std::vector<int>{2});
    user.Click("Low");
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    // Tapping the segment that is already active raises nothing, so the count below stays at 2.
    user.Click("Low");
    EXPECT_EQ(control.activePropertyIndex(), 0);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Segments, TheCarouselsUnderlineFollowsTheUserOnly) {
    CarouselPropertyControl& control =
        static_cast<CarouselPropertyControl&>(Place(Ui::Carousel("Units", {"Metric", "Imperial"})));
    const float start = user.Find("Units/Underline").ScreenPosition().x;
    control.SetActivePropertyIndex(1);
    // Waits long enough for a slide to show up, so that an unchanged position means none was
    // started.
    user.Wait(0.3);
    EXPECT_EQ(user.Find("Units/Underline").ScreenPosition().x, start);
    // Index 1 is already active after the owner's write, and a tap on it would be silent. Going to
    // Metric first makes the tap on Imperial a real change that moves the underline.
    user.Click("Metric");
    user.Click("Imperial");
    user.Wait(0.3);
    EXPECT_NEAR(user.Find("Units/Underline").ScreenPosition().x, user.Find("Imperial/Label").ScreenPosition().x, 0.5f);
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
}

class NumberFields : public WidgetTest {
protected:
    /// Drags across the field by `dx`, one drag event a frame, after moving past the drag threshold.
    void DragAcross(std::string_view name, std::vector<float> steps) {
        Vec2 at = user.CenterOf(name);
        user.MoveMouse(at);
        user.PressMouse();
        // This move gets past the drag threshold but is also a drag event itself. Listeners
        // therefore hear one value more than there are entries in `steps`.
        at.x += 10;
        user.MoveMouse(at);
        user.Step();
        for (const float step : steps) {
            at.x += step;
            user.MoveMouse(at);
        }
        user.ReleaseMouse();
    }
};

TEST_F(NumberFields, AnIntegerFieldAddsUpSmallMovesIntoWholeSteps) {
    auto& field = Show(NumberField("Count", 1, FieldNumberType::Int)).Owner().Get<NumericInputFieldPropertyControl>();
    std::vector<int> heard;
    const Subscription listening = field.onIntValueChanged.Subscribe([&](int v) { heard.push_back(v); });
    // The value is raised on each drag event even when it stays the same, hence 21 three times.
    // The third small move brings the sum to 0.12, past the 0.11 a step needs; the fourth adds
    // 0.04, too little for another, so 22 repeats.
    DragAcross("Count", {0.04f, 0.04f, 0.04f, 0.04f});
    // 10 pixels at a sensitivity of 1 make 20 steps; then at 4.58 a step takes 0.11 pixels, which three events of
    // 0.04 reach only together.
    EXPECT_EQ(heard, (std::vector<int>{21, 21, 21, 22, 22}));
    EXPECT_EQ(user.TextOf("Count"), "22");
}

TEST_F(NumberFields, AFloatFieldMovesAtMostATenthTimesItsSensitivityPerEvent) {
    auto& field = Show(NumberField("Height", 16)).Owner().Get<NumericInputFieldPropertyControl>();
    std::vector<float> heard;
    const Subscription listening = field.onFloatValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // All three moves, the first 10 pixels included, exceed the cap. From 16 the first adds 0.1 *
    // 4 = 0.4, the second about 0.405 and the third about 0.41, which ends near 17.21 and shows as
    // 17.2.
    DragAcross("Height", {200, 200});
    // An assertion that stops the test, since the lines below index into the vector.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 16.4f, 1e-4f);
    EXPECT_NEAR(heard[1], 16.4f + 0.1f * std::sqrt(16.4f), 1e-4f);
    EXPECT_EQ(user.TextOf("Height"), "17.2");
}

TEST_F(NumberFields, HugeNumbersAndFastDragsStayWithinAnInteger) {
    auto& field = Show(NumberField("Count", 0, FieldNumberType::Int)).Owner().Get<NumericInputFieldPropertyControl>();
    field.SetText("2000000000");
    DragAcross("Count", {300, 300});
    EXPECT_EQ(user.TextOf("Count"), "2000000000");
    field.SetText("-2000000000");
    // The helper first goes 10 pixels right and then 300 left, so the value has to end on the same
    // number after a turn in direction.
    DragAcross("Count", {-300});
    EXPECT_EQ(user.TextOf("Count"), "-2000000000");
}

TEST_F(NumberFields, AnUnreadableLabelCountsAsZero) {
    auto& field = Show(NumberField("Offset", 0)).Owner().Get<NumericInputFieldPropertyControl>();
    // The last two begin with a readable number. A parser that stops at the first odd character
    // would return 1 and 12 here instead of 0.
    for (const char* text : {"", "abc", "1,5", "12:00"}) {
        field.SetText(text);
        EXPECT_EQ(field.ReadNumber(), 0.0f) << text;
    }
    field.SetText("-2.5");
    EXPECT_EQ(field.ReadNumber(), -2.5f);
}

TEST_F(NumberFields, ARangeFieldSpansItsBoundsAcrossItsWidth) {
    auto& field = Show(RangeField("Weight", 2, {}).Width(200)).Owner().Get<MinMaxPropertyControl>();
    std::vector<float> heard;
    const Subscription listening = field.onFloatValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    const Vec2 start = user.CenterOf("Weight");
    user.MoveMouse(start);
    user.PressMouse();
    // The offsets count from the press, and the first 10 pixels are part of the distance: 50 of
    // 200 pixels is a quarter of the span of 10, so 2 + 2.5 = 4.5 and the fill is 0.45.
    for (const float dx : {10.0f, 30.0f, 50.0f})
        user.MoveMouse(start + Vec2(dx, 0));
    EXPECT_EQ(user.TextOf("Weight"), "4.5");
    EXPECT_NEAR(user.Get<Picture>("Weight/Slider").FillAmount(), 0.45f, 1e-5f);
    user.MoveMouse(start + Vec2(900, 0));
    user.ReleaseMouse();
    EXPECT_EQ(user.TextOf("Weight"), "10.0");
    EXPECT_EQ(user.Get<Picture>("Weight/Slider").FillAmount(), 1.0f);
    EXPECT_EQ(heard.back(), 10.0f);
}

TEST_F(NumberFields, ATapOnAnEmptyRangeSetsTheValueWhereItLands) {
    auto& field =
        Show(RangeField("Steps", 0, {}, FieldNumberType::Int).Width(200)).Owner().Get<MinMaxPropertyControl>();
    std::vector<int> heard;
    const Subscription listening = field.onIntValueChanged.Subscribe([&](int v) { heard.push_back(v); });
    // A tap is absolute where a drag is relative: 50 right of the middle is 150 of 200 pixels, or
    // 0.75 of the span of 10.
    user.Click(user.CenterOf("Steps") + Vec2(50, 0));
    EXPECT_EQ(heard, std::vector<int>{8}) << "7.5 rounds to even";
    EXPECT_EQ(user.TextOf("Steps"), "8");
}

} // namespace
} // namespace Quarn
