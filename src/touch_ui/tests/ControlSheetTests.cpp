/*
 * Builds touch widgets on one canvas, drives them with a scripted user, and compares the rendered
 * frame with theme colours, brightness, expected texts and draw-call limits. The tests follow one
 * order: build under `root`, step the scene, put the controls into their states, then capture an
 * image and sample it. Controls are found by name, so the strings given to the builders are also
 * the paths used in the checks. Sample points on controls come from the widgets' own screen
 * rectangles, so the checks follow a control when the layout moves it.
 */
#include "engine/render/Camera.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetGroup.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/builder/Elements.h"
#include "support/engine/PixelTest.h"
#include "support/engine/Pixels.h"
#include "support/engine/WidgetDriver.h"
#include "touch_ui/TouchElements.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/lists/ListView.h"
#include "touch_ui/popups/PopUpLayout.h"
#include "touch_ui/popups/PopUpManager.h"
#include "touch_ui/properties/SegmentedControls.h"
#include "touch_ui/sliders/ProgressIndicatorControl.h"

namespace Quarn {
namespace {

using namespace Ui;

/// Draws the touch controls in their states, for a person to look at (see `KeepPicture`), and checks the frame.
class ControlSheet : public PixelTest {
protected:
    // The sheets place their controls by fixed offsets from this frame's edges, so another size
    // can make them overlap or leave the picture.
    ControlSheet() : PixelTest({1280, 720}) {
        engine.SetDrawing(false);
        // The sky is a bright ground for the bare canvas. The pop-up test relies on it: it detects
        // the scrim by how dark a corner pixel has become.
        camera.backdrop = Backdrop::Sky;
    }

    /// The picture a little inside a widget's left edge, half way up: its ground, clear of its icon and text.
    Pixel GroundOf(const Image& frame, std::string_view path, float inset = 4) const {
        const Rect rect = user.Find(path).ScreenRect();
        // Screen coordinates are fractional and are cut to whole pixels. A widget starting at x
        // 24.6 with the default inset reads column 28.
        return frame.At(static_cast<int>(rect.min.x + inset), static_cast<int>(rect.Center().y));
    }
    /// At a share of the widget's width, a little above its bottom edge.
    Pixel Along(const Image& frame, std::string_view path, float share) const {
        const Rect rect = user.Find(path).ScreenRect();
        // The share counts from the left edge: 0.6 of a widget 200 wide that starts at x 24 reads
        // column 144. Rows count upward, `min.y` being the lower edge.
        return frame.At(static_cast<int>(rect.min.x + share * rect.Size().x), static_cast<int>(rect.min.y + 4));
    }

    // GoogleTest makes a new fixture for each test, so every test starts with its own empty
    // canvas, built before the test body runs.
    Widget& root = Area("Canvas").With<Canvas>().Build(scene.Create("Interface"));
    WidgetSystem& widgets = scene.System<WidgetSystem>();
    WidgetDriver user{scene};
};

// Shows a notice with a tooltip first, then a big notification and a modal dialog. Each pop-up
// takes the same steps: get a data object from the manager, change the fields that matter here,
// and pass it to the display call. The first picture is only kept for viewing; the checks use the
// second.
TEST_F(ControlSheet, PopUps) {
    PopUpManager& popUps = BuildPopUps(root);
    user.Step();
    NotificationData notice = popUps.GetNotificationData();
    notice.text = "Your changes were saved to the project.";
    notice.icon = Sprite::Icon("cloud_done");
    popUps.DisplayNotification(notice);
    TooltipData tip = popUps.GetTooltipData();
    tip.text = "Tap two points on the model to measure between them.";
    tip.worldPosition = {40, 360};
    popUps.DisplayTooltip(tip);
    // Gives the pop-ups half a second before the picture, as a capture right after the display
    // calls could catch them part way.
    user.Wait(0.5);
    KeepPicture(user.Capture(), "popups-notices");

    BigNotificationData big = popUps.GetBigNotificationData();
    big.title = "Room joined";
    big.text = "Three people are looking at this model with you.";
    popUps.DisplayBigNotification(big);
    ModalPopupData modal = popUps.GetModalPopUpData();
    modal.title = "Leave the project?";
    modal.text = "Your measurements stay on this device; the others in the room will see you leave.";
    modal.negativeText = "Stay";
    modal.positiveText = "Leave";
    popUps.DisplayModalPopUp(modal);
    // The tooltip's data object is used again with only its position changed, so the text stays
    // the same.
    tip.worldPosition = {1000, 690};
    popUps.DisplayTooltip(tip);
    user.Wait(0.5);
    const Image frame = user.Capture();
    KeepPicture(frame, "popups-modal");
    // Read after the capture, so that the count belongs to the frame with the dialog. It is an
    // upper bound: better batching passes, while a change that splits batches too far fails.
    EXPECT_LE(widgets.DrawCalls(), 12);
    // The scrim darkens the sky around the dialog.
    EXPECT_LT(Brightness(frame.At(5, 5)), 110);
}

// Makes one titled group of the sheet. The title is both the panel's name and its heading, so it
// is copied for each, while the controls are moved into the row.
Element States(std::string title, Elements controls) {
    return Panel(title, {PanelHeader(title), Row(std::move(controls)).Gap(16)});
}

// Builds the whole sheet first and then sets single controls through their components. A name
// states the condition wanted, but apart from the two switches built with `true`, the on, locked
// and pressed states come from the calls after `Step`.
TEST_F(ControlSheet, ButtonsSwitchesAndDials) {
    // The marks stand at every third value. The 13.5 selected below falls between 12 and 15, so
    // the pill has to show the value itself and not a mark.
    DialSettings time{.displayNumberType = NumberType::Float, .markedEntries = {0, 3, 6, 9, 12, 15, 18, 21, 24}};
    time.scaleDensityHint = 48;
    DialSettings scale{.markedEntryType = MarkedEntryType::Increments, .orientation = Orientation::Right};
    scale.scaleDensityHint = 20;
    Area(
        "Sheet",
        {Column({States("Buttons: off, on, pressed, locked",
                        {TouchButton("Off", "Orbit", "3d_rotation"), TouchButton("On", "Walk", "directions_walk"),
                         TouchButton("Pressed", "Reset", {}, false), TouchButton("Locked", "Fly", "flight"),
                         TouchIconButton("Icon off", "straighten"), TouchIconButton("Icon on", "content_cut")}),
                 States("Switches: off, on, locked off, locked on", {Switch("Switch off"), Switch("Switch on", true),
                                                                     Switch("Locked off"), Switch("Locked on", true)})})
             .Gap(16)
             .At(Anchor::TopLeft, {24, -24}),
         Dial("Time", time).At(Anchor::Right, {150, -80}), Dial("Model scale", scale).At(Anchor::Left, {-150, -190})})
        .Fill()
        .Build(root);
    user.Step();
    user.Get<ButtonControl>("On").SetOn(true);
    user.Get<ButtonControl>("Icon on").SetOn(true);
    user.Get<ButtonControl>("Locked").SetInteractable(false);
    user.Get<SlideToggle>("Locked off").SetInteractable(false);
    // Locking must keep the value: this switch was built on, and its handle is still expected at
    // the right.
    user.Get<SlideToggle>("Locked on").SetInteractable(false);
    user.Get<DialControl>("Time").SetSelectedValue(13.5f);
    user.Get<DialControl>("Model scale").SetSelectedValue(3.0f);
    // The pointer has to be over the button before the press. It is not released, so the button is
    // still held when the frame is taken.
    user.MoveMouse(user.CenterOf("Pressed"));
    user.PressMouse();
    user.Wait(0.3);
    const Image frame = user.Capture();
    KeepPicture(frame, "controls");
    EXPECT_LE(widgets.DrawCalls(), 16);

    // Buttons: the on ones take the selected colour, the held one darkens, the locked one fades.
    EXPECT_TRUE(HasColor(GroundOf(frame, "Off"), UIConfig::propertyBaseColor, 3));
    EXPECT_TRUE(HasColor(GroundOf(frame, "On"), UIConfig::propertySelectedColor, 3));
    EXPECT_TRUE(HasColor(GroundOf(frame, "Icon off"), UIConfig::propertyBaseColor, 3));
    EXPECT_TRUE(HasColor(GroundOf(frame, "Icon on"), UIConfig::propertySelectedColor, 3));
    EXPECT_TRUE(HasColor(GroundOf(frame, "Pressed"), UIConfig::propertyPressedColor, 3));
    // Neither button is on, so the lock is the difference in state that this compares. It asks for
    // a darker ground, not an exact colour.
    EXPECT_LT(Brightness(GroundOf(frame, "Locked")), Brightness(GroundOf(frame, "Off")));
    // Switches: an accent track with its handle at the right when on, a grey one with it at the left when off.
    const auto handleSide = [&](std::string_view path) {
        const Rect track = user.Find(std::string(path) + "/Track").ScreenRect();
        const int y = static_cast<int>(track.Center().y);
        // Compares the two ends, 8 pixels in, since the handle is brighter than the track. Equal
        // ends give "left".
        const int left = Brightness(frame.At(static_cast<int>(track.min.x + 8), y));
        const int right = Brightness(frame.At(static_cast<int>(track.max.x - 8), y));
        // Both results are string literals, so the lambda returns a `const char*`, and the checks
        // need `EXPECT_STREQ` to compare the text rather than addresses.
        return right > left ? "right" : "left";
    };
    const auto trackOf = [&](std::string_view path) {
        const Rect track = user.Find(std::string(path) + "/Track").ScreenRect();
        // The handle rests at one end or the other, which leaves the middle to show the track's
        // own colour.
        return frame.At(static_cast<int>(track.Center().x), static_cast<int>(track.Center().y));
    };
    EXPECT_STREQ(handleSide("Switch off"), "left");
    EXPECT_STREQ(handleSide("Switch on"), "right");
    EXPECT_STREQ(handleSide("Locked on"), "right");
    EXPECT_TRUE(HasColor(trackOf("Switch on"), GetTheme().accent, 3));
    EXPECT_TRUE(HasColor(trackOf("Switch off"), Color::FromBytes(72, 72, 72), 3));
    EXPECT_LT(Brightness(trackOf("Locked on")), Brightness(trackOf("Switch on")));
    // Dials: the pill at the arrow reads the selected value.
    EXPECT_EQ(user.TextOf("Time/Selector Background"), "13.50");
    EXPECT_EQ(user.TextOf("Model scale/Selector Background"), "3");
}

TEST_F(ControlSheet, AProgressRingFillsClockwiseFromTheTopWithRoundEnds) {
    ProgressRing("Ring", 200, 16).At(Anchor::Center).Build(root);
    user.Step();
    user.Get<ProgressIndicatorControl>("Ring").SetProgress(0.25f, true);
    const Image frame = user.Capture();
    KeepPicture(frame, "progress-ring");
    const Vec2 center = user.CenterOf("Ring");
    const auto at = [&](Vec2 offset) {
        const Vec2 point = center + offset;
        return frame.At(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    // The middle of the band is 100 - 8 = 92 from the centre. Divided by the square root of two,
    // that is about 65 on each axis: the point at 45 degrees, half way along the filled quarter.
    const float r = 92 / std::sqrt(2.0f);
    EXPECT_TRUE(HasColor(at({r, r}), GetTheme().accent, 8)) << "the first quarter";
    EXPECT_TRUE(HasColor(at({-r, r}), GetTheme().control, 8)) << "the track";
    // The band is 16 wide, so a round end reaches 8 past the arc. This point and the next lie 4
    // past it, where a flat end would show the track.
    EXPECT_TRUE(HasColor(at({-4, 92}), GetTheme().accent, 8)) << "the round start reaches back over the top";
    EXPECT_TRUE(HasColor(at({92, -4}), GetTheme().accent, 8)) << "the round end reaches past three o'clock";
}

TEST_F(ControlSheet, ChoicesNumbersAndRings) {
    Area(
        "Sheet",
        {Column({States("Segments and carousel", {Segments("Quality", {"Low", "Medium", "High"}).Width(300),
                                                  Carousel("Units", {"Metric", "Imperial"}).Width(220)}),
                 States("Numbers: field, range, range pressed",
                        {NumberField("Offset", 12.5f), RangeField("Weight", 6.5f, {}),
                         RangeField("Steps", 3, {}, FieldNumberType::Int)}),
                 States("Progress: filling, spinning; stick",
                        {ProgressRing("Filling", 48), ProgressRing("Spinning", 48),
                         Area("Stick area", {Joystick("Stick", 120).At(Anchor::BottomLeft)}).Size(120)})})
             .Gap(16)
             .At(Anchor::TopLeft, {24, -24}),
         CircularSlider("Sun", 320, {.minimumValue = 0, .maximumValue = 24}).At(Anchor::Right, {-80, 0}),
         Panel("Year", {Area("Drum", {Area("Content").Fill()}).Size(120, 7 * 32).Clip()}).At(Anchor::Right, {-440, 0})})
        .Fill()
        .Build(root);
    // The drum is 7 * 32 = 224 high and a row is 32, so seven rows fit, with one in the middle.
    // The list joins the area after `Build`, as a component with its own row template.
    auto& drum = user.Find("Drum").Owner().Add<TouchFramework::Lists::ListView>(
        Area("Row", {Body().Align(TextAlign::Center).Fill()}).Size(120, 32).At(Anchor::Center));
    std::vector<float> years;
    for (int year = 1990; year <= 2030; ++year)
        years.push_back(static_cast<float>(year));
    drum.SetEntries(years);
    user.Step();
    // Selects by value, not by index, so the entries must be in place first: 2024 is the 35th of
    // the 41 years.
    drum.SetSelectedValue(2024, false);
    // Indices start at 0, so 1 is "Medium".
    user.Get<SegmentedPropertyControl>("Quality").SetActivePropertyIndex(1);
    user.Get<CircularSliderControl>("Sun").SetSelectedValue(9);
    user.Get<ProgressIndicatorControl>("Filling").SetProgress(0.65f, true);
    user.Get<ProgressIndicatorControl>("Spinning").StartLooping();
    // The field is held without moving the pointer. Its text is still expected to read 3, so a
    // press alone must not change the value.
    user.MoveMouse(user.CenterOf("Steps"));
    user.PressMouse();
    user.Wait(0.4);
    const Image frame = user.Capture();
    KeepPicture(frame, "controls-choices");
    EXPECT_LE(widgets.DrawCalls(), 16);

    // The active segment's text is bright, the others' dim.
    const auto textColor = [&](std::string_view path) {
        // Asks the label for its colour instead of sampling the picture, where the edges of
        // letters blend with the ground.
        return user.Find(path).Owner().FindInChildren<Label>()->GetColor();
    };
    EXPECT_EQ(textColor("Quality/Medium"), UIConfig::propertyTextBaseColor);
    EXPECT_EQ(textColor("Quality/Low"), UIConfig::propertyTextInactiveColor);
    EXPECT_EQ(textColor("Quality/High"), UIConfig::propertyTextInactiveColor);
    // Numbers: the texts, and fills as far as the values lie between 0 and 10; the held field's fill turns blue.
    EXPECT_EQ(user.TextOf("Offset"), "12.5");
    EXPECT_EQ(user.TextOf("Weight"), "6.5");
    EXPECT_EQ(user.TextOf("Steps"), "3");
    const Color fill = Color::FromBytes(70, 70, 70);
    // A value of 6.5 fills 65 percent of the width, so 0.6 lies inside the fill and 0.7 past its
    // end. The samples at 0.2 and 0.4 enclose the 3 of "Steps" in the same way.
    EXPECT_TRUE(HasColor(Along(frame, "Weight", 0.6f), fill, 3));
    EXPECT_TRUE(HasColor(Along(frame, "Weight", 0.7f), UIConfig::propertyBaseColor, 3));
    EXPECT_TRUE(HasColor(Along(frame, "Steps", 0.2f), UIConfig::propertySelectedColor, 3));
    EXPECT_TRUE(HasColor(Along(frame, "Steps", 0.4f), UIConfig::propertyBaseColor, 3));
    // The ring is filled clockwise from the top to past half way.
    const Vec2 ring = user.CenterOf("Filling");
    const auto onRing = [&](Vec2 direction) {
        // A distance of 22 stays just inside the outer radius of 24. Progress 0.65 is 234 degrees
        // clockwise from the top, which covers the samples at 90 and 180 degrees but not the one
        // at 270.
        const Vec2 point = ring + direction * 22.0f;
        return frame.At(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    EXPECT_TRUE(HasColor(onRing({1, 0}), GetTheme().accent, 8)) << "a quarter";
    EXPECT_TRUE(HasColor(onRing({0, -1}), GetTheme().accent, 8)) << "a half";
    EXPECT_TRUE(HasColor(onRing({-1, 0}), GetTheme().control, 8)) << "three quarters";
    // The drum stands on the selected year.
    const Vec2 drumCenter = user.CenterOf("Drum");
    // Stays empty, and so fails the check, if no shown label covers the drum's centre.
    std::string centered;
    for (const Label* label : user.Find("Drum").Owner().FindAllInChildren<Label>())
        if (label->GetWidget().IsShown() && label->GetWidget().ScreenRect().Contains(drumCenter))
            centered = label->Text();
    EXPECT_EQ(centered, "2024");
}

} // namespace
} // namespace Quarn
