/*
 * Builds touch controls as trees of elements: a ground or ring, the labels and pictures on it, and
 * the control that drives them. Helpers in the unnamed namespaces hold what several controls have
 * in common, and the public functions supply contents, settings and a starting value. Colours come
 * from the theme and `UIConfig`, and many sizes are multiples of `theme.grid`, so a change of
 * theme carries through. Child names can matter beyond this code: `ButtonControl`, for one, looks
 * up its parts by name.
 */
#include "touch_ui/TouchElements.h"

#include "engine/widgets/Picture.h"

#include "engine/widgets/controls/Control.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/properties/SegmentedControls.h"
#include "touch_ui/sliders/JoystickControl.h"
#include "touch_ui/sliders/ProgressIndicatorControl.h"
#include <fmt/core.h>

namespace Quarn::Ui {
namespace {

constexpr float k_SwitchWidth = 44.0f;
constexpr float k_SwitchHeight = 24.0f;
constexpr float k_HandleInset = 3.0f;

Element ButtonGround(std::string name, Elements content, bool isToggle) {
    const Theme& theme = GetTheme();
    // "Caption" is the name under which `ButtonControl` finds the part to recolour, so `content`
    // needs a child of that name. Without a match the button works, but its caption no longer
    // follows the on state.
    ButtonControl::Settings settings{.isToggle = isToggle, .descriptorGraphic = "Caption"};
    return Row(std::move(content))
        .Named(std::move(name))
        .Padding(2 * theme.grid, 0.0f)
        .Along(StackAlign::Center)
        .MinHeight(theme.touchTarget)
        .MinWidth(theme.touchTarget)
        .Background(UIConfig::propertyBaseColor)
        .Radius(theme.controlRadius)
        .With<ButtonControl>(settings);
}

// An ordinary plate whose picture is switched to a triangle. It takes no direction; the caller
// turns the element, as `Dial` does.
Element Triangle(std::string name, Color color, float width, float height) {
    return Plate(std::move(name), color).Size(width, height).PassThrough().Configure<Picture>([](Picture& picture) {
        picture.style.triangle = true;
    });
}

} // namespace

Element TouchButton(std::string name, std::string text, std::string icon, bool isToggle) {
    // The order in the list is the order in the row, so the icon has to be pushed before the
    // caption. An empty icon name adds no child and leaves no gap.
    Elements content;
    if (!icon.empty())
        content.push_back(Icon(std::move(icon)).Size(20.0f).Tint(UIConfig::propertyTextBaseColor));
    content.push_back(Body(std::move(text)).Named("Caption").Weight(FontWeight::Medium));
    return ButtonGround(std::move(name), std::move(content), isToggle);
}

Element TouchIconButton(std::string name, std::string icon, bool isToggle) {
    const Theme& theme = GetTheme();
    // Here the icon itself bears the name "Caption", so it receives the on and off colours that
    // the text gets in `TouchButton`.
    return Element(std::move(name), {Icon(std::move(icon)).At(Anchor::Center).Named("Caption")})
        .Size(theme.touchTarget)
        .Background(UIConfig::propertyBaseColor)
        .Radius(theme.controlRadius)
        .With<ButtonControl>(ButtonControl::Settings{.isToggle = isToggle, .descriptorGraphic = "Caption"});
}

Element Switch(std::string name, bool on) {
    const Theme& theme = GetTheme();
    // 24 - 2 * 3 = 18, which leaves 3 above and below the centred handle.
    const float handle = k_SwitchHeight - 2 * k_HandleInset;
    // The plates below are built in the off colours of this same set, so their first look agrees
    // with what the toggle is given.
    const SlideToggle::Colors colors{.handleOff = theme.textStrong,
                                     .handleOn = k_White,
                                     .backgroundOff = Color::FromBytes(72, 72, 72),
                                     .backgroundOn = theme.accent};
    // The track is small; the clear area around it is a whole touch target.
    Element track = Plate("Track", colors.backgroundOff)
                        .Round()
                        .Size(k_SwitchWidth, k_SwitchHeight)
                        .At(Anchor::Center)
                        .PassThrough()
                        .Add(Plate("Handle", colors.handleOff).Round().Size(handle).At(Anchor::Center).PassThrough());
    // The toggle has to be attached before it can be configured. `on` is captured by value, so the
    // callback doesn't depend on this call's arguments.
    return Element(std::move(name), {std::move(track)})
        .Size(k_SwitchWidth + theme.grid, theme.touchTarget)
        .Background(k_Transparent)
        .With<SlideToggle>(colors)
        .Configure<SlideToggle>([on](SlideToggle& toggle) { toggle.SetOn(on); });
}

} // namespace Quarn::Ui

namespace Quarn::Ui {

Element Dial(std::string name, DialSettings settings) {
    const Theme& theme = GetTheme();
    // The ring reaches a little beyond the marks, whose labels stand on it.
    const float diameter = 2 * settings.markedEntryRadius + 12 * theme.grid;
    // A zero range means that the caller set none. The default is worked out as fractions of the
    // diameter: for 296 and a grid of 8, outer is 1 - 8/296 = 0.973 and inner 0.973 - 24/296 =
    // 0.892. The colour is replaced in this case alone, so a caller who sets a range also answers
    // for `scaleColor`.
    if (settings.scaleRadiusMinMax == Vec2(0.0f)) {
        const float outer = 1.0f - theme.grid / diameter;
        settings.scaleRadiusMinMax = {outer - 3 * theme.grid / diameter, outer};
        settings.scaleColor = theme.textMuted;
    }
    // Not a child of the dial: it is handed to `DialControl` below. The button is centred on an
    // area of size 1, so the mark's position is in effect the middle of its label.
    const Element mark = Area("Mark", {Area("Button", {Caption().Named("Label").Tint(theme.text)})
                                           .Size(6 * theme.grid, 3 * theme.grid)
                                           .At(Anchor::Center)})
                             .Size(1.0f)
                             .At(Anchor::Center);
    // The turn is on the tip inside, so the "Arrow" area around it starts out unrotated.
    const Element arrow =
        Area("Arrow",
             {Triangle("Tip", theme.accent, 2 * theme.grid, 1.5f * theme.grid).At(Anchor::Center).Rotate(-90.0f)})
            .Size(2 * theme.grid)
            .At(Anchor::Center);
    // The ring and the area around it have the same diameter. The pill gets padding and a minimum
    // height but no fixed width, since the value's text can vary in length.
    return Area(std::move(name), {Plate("Ring", theme.panel)
                                      .Round()
                                      .Border(theme.outline)
                                      .Shadow(theme.panelShadow)
                                      .Size(diameter)
                                      .At(Anchor::Center)
                                      .Add(Photo("Scale").Fill().PassThrough()),
                                  Row({Body().Named("Value").Weight(FontWeight::SemiBold).Tint(k_White)})
                                      .Named("Selector Background")
                                      .Padding(1.5f * theme.grid, 0.5f * theme.grid)
                                      .MinHeight(4 * theme.grid)
                                      .Background(theme.accent)
                                      .Round()
                                      .At(Anchor::Center)
                                      .PassThrough(),
                                  arrow})
        .Size(diameter)
        .With<DialControl>(settings, mark);
}

} // namespace Quarn::Ui

namespace Quarn::Ui {
namespace {

// Builds the row for both `Segments` and `Carousel`; `underline` decides which control is
// attached.
Element SegmentRow(std::string name, const std::vector<std::string>& options, bool underline) {
    const Theme& theme = GetTheme();
    Elements segments;
    for (const std::string& option : options) {
        // The option's text is also the element's name, so equal options give segments that can't
        // be told apart by name. The height is one grid short of a touch target because the row's
        // padding adds half a grid above and below: with 8 and 44, 36 + 4 + 4 = 44.
        segments.push_back(Element(option, {Body(option).Weight(FontWeight::Medium).At(Anchor::Center)})
                               .Grow()
                               .MinWidth(8 * theme.grid)
                               .Height(theme.touchTarget - theme.grid)
                               .Background(k_Transparent)
                               .Radius(theme.controlRadius - 2)
                               .With<Control>());
    }
    Element row = Row(std::move(segments))
                      .Named(std::move(name))
                      .Gap(0.0f)
                      .Padding(theme.grid / 2)
                      .Background(UIConfig::propertyBaseColor);
    if (underline) {
        // Added after the segments, so it comes behind them in the row's children. Its offset
        // equals its own height of 3.
        row.Add(
            Plate("Underline", theme.accent).Size(3 * theme.grid, 3.0f).At(Anchor::Bottom, {0.0f, 3.0f}).PassThrough());
        return row.Radius(theme.controlRadius).With<CarouselPropertyControl>();
    }
    return row.Radius(theme.controlRadius).With<SegmentedPropertyControl>();
}

// The common ground of number and range fields. It clips because a range's slider fills the whole
// rectangle and has no rounded corners of its own.
Element NumberGround(std::string name, Elements content) {
    const Theme& theme = GetTheme();
    return Element(std::move(name), std::move(content))
        .Width(12 * theme.grid)
        .Height(theme.touchTarget)
        .Background(UIConfig::propertyBaseColor)
        .Radius(theme.controlRadius)
        .Clip();
}

// Whole numbers are cut towards zero, not rounded: 2.9 gives "2" and -2.9 gives "-2". Others are
// rounded to one decimal, so 2.96 gives "3.0".
std::string Shown(float value, FieldNumberType type) {
    return type == FieldNumberType::Int ? std::to_string(static_cast<int>(value)) : fmt::format("{:.1f}", value);
}

Element RangeGround(std::string name, float value, MinMaxPropertyControl::Range range, FieldNumberType type,
                    Elements texts) {
    // Used twice, for the slider's first look and as the control's inactive colour, so that the
    // two agree.
    const Color inactive = Color::FromBytes(70, 70, 70);
    Element slider = Plate("Slider", inactive).Fill().PassThrough().Configure<Picture>([](Picture& fill) {
        fill.style.fillMethod = FillMethod::Horizontal;
    });
    // The slider goes in front of the texts in the list, so that they are shown over the fill. The
    // order among the texts is kept, which `RangeFieldWithText` relies on.
    texts.insert(texts.begin(), std::move(slider));
    // The control is attached with its type and range first, and then given its value.
    return NumberGround(std::move(name), std::move(texts))
        .With<MinMaxPropertyControl>(type, range, inactive)
        .Configure<MinMaxPropertyControl>([value, type](MinMaxPropertyControl& field) {
            // The cast drops the fraction, as in `Shown`: 7.8 is set as 7.
            if (type == FieldNumberType::Int)
                field.SetValue(static_cast<int>(value));
            else
                field.SetValue(value);
        });
}

} // namespace

Element Segments(std::string name, std::vector<std::string> options) {
    return SegmentRow(std::move(name), options, false);
}

Element Carousel(std::string name, std::vector<std::string> options) {
    return SegmentRow(std::move(name), options, true);
}

// The control is given the type but not the value, which goes into the label alone, already
// shortened: 1.26 stands there as "1.3".
Element NumberField(std::string name, float value, FieldNumberType type) {
    return NumberGround(std::move(name), {Body(Shown(value, type)).Align(TextAlign::Center).Fill()})
        .With<NumericInputFieldPropertyControl>(type);
}

// The label starts empty; the number goes to the control through `SetValue` in `RangeGround`.
Element RangeField(std::string name, float value, MinMaxPropertyControl::Range range, FieldNumberType type) {
    return RangeGround(std::move(name), value, range, type, {Body().Align(TextAlign::Center).Fill()});
}

// Nothing here writes to the label bound to `valueText`, so it stays blank until the owner fills
// it, and the owner has to do so again whenever the value changes.
Element RangeFieldWithText(std::string name, float value, MinMaxPropertyControl::Range range, FieldNumberType type,
                           Handle<Label>& valueText) {
    // The number label comes first, so that the control takes it as its own.
    return RangeGround(std::move(name), value, range, type,
                       {Body().Named("Number").Align(TextAlign::Center).Fill().Hidden(),
                        Body().Named("Value Text").Align(TextAlign::Center).Fill().PassThrough().Bind(valueText)});
}

} // namespace Quarn::Ui

namespace Quarn::Ui {

Element CircularSlider(std::string name, float diameter, CircularSliderSettings settings) {
    const Theme& theme = GetTheme();
    // These two colours replace whatever the caller put into `settings`; the other settings pass
    // through unchanged.
    settings.color = theme.accent;
    settings.scaleColor = theme.textMuted;
    return Element(std::move(name), {Photo("Slider").Fill().PassThrough(), Photo("Scale").Fill().PassThrough()})
        .Size(diameter)
        .Background(theme.panel)
        .Round()
        .Shadow(theme.panelShadow / 2)
        .With<CircularSliderControl>(settings);
}

Element Joystick(std::string name, float diameter) {
    const Theme& theme = GetTheme();
    // For a diameter of 200 the thumb is 90 wide, with 55 free on either side at rest.
    const float thumb = diameter * 0.45f;
    // The control sits on the thumb and not on the round area, so code that looks for a
    // `JoystickControl` has to go to the child.
    return Element(std::move(name), {Plate("Thumb", theme.textStrong)
                                         .Round()
                                         .Shadow(theme.panelShadow / 2)
                                         .Size(thumb)
                                         .At(Anchor::Center)
                                         .With<JoystickControl>()})
        .Size(diameter)
        .Pivot({0, 0})
        .Background(theme.panel.WithAlpha(0.6f))
        .Border(theme.outline, 2.0f)
        .Round()
        .PassThrough();
}

Element ProgressRing(std::string name, float diameter, float stroke) {
    const Theme& theme = GetTheme();
    // Round plates as wide as the stroke, fit to round off the two ends of the arc. They are built
    // at the centre, not yet on the ring.
    const auto cap = [&](std::string cap) {
        return Plate(std::move(cap), theme.accent).Round().Size(stroke).At(Anchor::Center);
    };
    // A radial fill that starts at the top, so the ring can be shown in part.
    Element progress = Ring("Progress", theme.accent, stroke).Fill().Configure<Picture>([](Picture& fill) {
        fill.style.fillMethod = FillMethod::Radial;
        fill.style.fillOrigin = FillOrigin::Top;
    });
    // The track comes first, so the progress lies over it; both use the same stroke and cover each
    // other exactly.
    return Area(std::move(name),
                {Ring("Track", theme.control, stroke).Fill(),
                 Area("Background", {std::move(progress), cap("Left Corner"), cap("Right Corner")}).Fill()})
        .Size(diameter)
        .With<ProgressIndicatorControl>();
}

} // namespace Quarn::Ui
