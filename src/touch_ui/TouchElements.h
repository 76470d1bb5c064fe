#pragma once

#include "engine/widgets/builder/Elements.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/dial/DialControl.h"
#include "touch_ui/properties/NumericInputField.h"
#include "touch_ui/sliders/CircularSliderControl.h"

/// The touch controls in the vocabulary of layouts, coloured by the theme.
namespace Quarn::Ui {

/// A `ButtonControl` on a rounded ground with a caption and, if one is named, an icon before it.
Element TouchButton(std::string name, std::string text, std::string icon = {}, bool isToggle = true);
/// A square `ButtonControl` with an icon, such as a tool of a side bar.
Element TouchIconButton(std::string name, std::string icon, bool isToggle = true);
/// A `SlideToggle`.
Element Switch(std::string name, bool on = false);

/// A `SegmentedPropertyControl` whose segments are named after their texts.
Element Segments(std::string name, std::vector<std::string> options);
/// A `CarouselPropertyControl`: segments with a sliding underline.
Element Carousel(std::string name, std::vector<std::string> options);
/// A `NumericInputFieldPropertyControl` showing `value`.
Element NumberField(std::string name, float value, FieldNumberType type = FieldNumberType::Float);
/// A `MinMaxPropertyControl` showing `value` over its fill.
Element RangeField(std::string name, float value, MinMaxPropertyControl::Range range,
                   FieldNumberType type = FieldNumberType::Float);
/// A `MinMaxPropertyControl` whose number, which a drag starts from, stays in a hidden label; the owner writes the
/// text that the user reads, such as 12:00 for minute 720, into `valueText`.
Element RangeFieldWithText(std::string name, float value, MinMaxPropertyControl::Range range, FieldNumberType type,
                           Handle<Label>& valueText);

/// A `CircularSliderControl` of this diameter.
Element CircularSlider(std::string name, float diameter, CircularSliderSettings settings = {});
/// A `JoystickControl`, the child "Thumb", in a round area of this diameter whose pivot is its bottom left corner.
/// The area hides itself when the stick is let go.
Element Joystick(std::string name, float diameter);
/// A `ProgressIndicatorControl` of this diameter.
Element ProgressRing(std::string name, float diameter, float stroke = 4.0f);

/// A `DialControl` on a dark disc, with its value on an accent pill at the arrow. Place it so that the half facing
/// away from its `orientation` hangs off the screen's edge.
Element Dial(std::string name, DialSettings settings);

} // namespace Quarn::Ui
