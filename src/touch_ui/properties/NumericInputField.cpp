/*
 * Lets the user change a number by dragging, with the label's text as the store of the current
 * value: ReadNumber parses it, and ShowFloat or ShowInt writes it back. A new value passes through
 * the virtual ProcessNumber, is shown, and is then raised as an event if the user caused it. The
 * plain field works from one drag event to the next, while the bounded one measures from where the
 * drag began, clamps the value and moves the fill.
 */
#include "touch_ui/properties/NumericInputField.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "touch_ui/UIConfig.h"
#include "touch_ui/controls/Utilities.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace Quarn {
namespace {

/// Integers beyond this turn into floats that an int cannot hold.
constexpr float k_LargestInt = 2.0e9f;

// Casting NaN or a float outside int's range is undefined in C++, hence the clamp and the 0 for
// NaN. The cast cuts off the fraction: 2.9 becomes 2 and -2.9 becomes -2.
int ToInt(float value) {
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -k_LargestInt, k_LargestInt))
                                : (value > 0 ? static_cast<int>(k_LargestInt) : 0);
}

// Rounds before ToInt can cut. In the default rounding mode halves go to the even neighbour, so
// 2.5 gives 2 and 5.5 gives 6.
int NearestInt(float value) {
    return ToInt(std::nearbyint(std::isfinite(value) ? std::clamp(value, -k_LargestInt, k_LargestInt) : 0.0f));
}

// Larger numbers move faster: 400 gives 20, while anything from -1 to 1 gives 1. The 0 for
// infinity or NaN makes a drag add nothing.
float Sensitivity(float value) {
    return std::isfinite(value) ? std::max(1.0f, std::sqrt(std::abs(value))) : 0.0f;
}

} // namespace

NumericInputFieldPropertyControl::NumericInputFieldPropertyControl(FieldNumberType numberType, int floatDecimals)
    : m_NumberType(numberType),
      m_FloatDecimals(floatDecimals),
      m_Text(Owner().FindInChildren<Label>(Inactive::Include)),
      m_ContainerRect(&GetWidget()) {
    // The handlers call virtual methods when an event comes, so a derived class's overrides take
    // part without subscribing again.
    Widget& widget = GetWidget();
    m_Triggers += widget.On(PointerAction::BeginDrag).Subscribe([this](const PointerEvent& e) { DoBeginDrag(e); });
    m_Triggers += widget.On(PointerAction::Drag).Subscribe([this](const PointerEvent& e) { DoDrag(e); });
    m_Triggers += widget.On(PointerAction::EndDrag).Subscribe([this](const PointerEvent& e) { DoEndDrag(e); });
}

// The argument's type picks the format, not m_NumberType: an int is shown without decimals even in
// a Float field.
void NumericInputFieldPropertyControl::SetValue(float value) {
    ShowFloat(ProcessNumber(value));
}

void NumericInputFieldPropertyControl::SetValue(int value) {
    ShowInt(ProcessNumber(value));
}

std::string NumericInputFieldPropertyControl::text() const {
    return m_Text ? m_Text->Text() : std::string();
}

void NumericInputFieldPropertyControl::SetText(std::string text) {
    if (m_Text)
        m_Text->SetText(std::move(text));
}

void NumericInputFieldPropertyControl::ShowFloat(float value) {
    SetText(fmt::format("{:.{}f}", value, m_FloatDecimals));
}

void NumericInputFieldPropertyControl::ShowInt(int value) {
    SetText(fmt::format("{}", value));
}

float NumericInputFieldPropertyControl::ReadNumber() const {
    const std::string number = text();
    float value = 0.0f;
    const char* begin = number.data();
    // std::from_chars does not accept a leading plus sign.
    if (!number.empty() && number.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, number.data() + number.size(), value);
    // The whole text has to be a number: "12 mm" reads as 0, and so does a value outside float's
    // range.
    return error == std::errc() && end == number.data() + number.size() ? value : 0.0f;
}

Vec2 NumericInputFieldPropertyControl::LocalPointer(const PointerEvent& event) const {
    return Utilities::LocalPosition(event, *m_ContainerRect);
}

void NumericInputFieldPropertyControl::DoBeginDrag(const PointerEvent& event) {
    m_LastPointerPosition = LocalPointer(event);
}

void NumericInputFieldPropertyControl::DoDrag(const PointerEvent& event) {
    const Vec2 position = LocalPointer(event);
    const float dx = position.x - m_LastPointerPosition.x;
    const float number = ReadNumber();
    if (m_NumberType == FieldNumberType::Int) {
        // From 100, a move of 3 gives 3 * 10 * 2 = 60. From 0, a move of 0.3 gives 0.6, which is
        // cut to 0.
        const int delta = ToInt(std::trunc(dx * Sensitivity(number) * k_IntDragSensitivity));
        const int value = ProcessNumber(ToInt(static_cast<float>(ToInt(number)) + static_cast<float>(delta)));
        ShowInt(value);
        // Small moves add up until they make a whole step.
        if (delta != 0)
            m_LastPointerPosition = position;
        onIntValueChanged.Raise(value);
    } else {
        // Moves beyond 0.1 count as 0.1, so their length no longer matters, only the number does:
        // from 25, a move of 5 adds 0.1 * 5 = 0.5.
        const float change =
            std::clamp(dx, -k_MaxFloatDelta, k_MaxFloatDelta) * Sensitivity(number) * k_FloatDragSensitivity;
        const float value = ProcessNumber(number + change);
        ShowFloat(value);
        m_LastPointerPosition = position;
        onFloatValueChanged.Raise(value);
    }
}

MinMaxPropertyControl::MinMaxPropertyControl(FieldNumberType numberType, Range range, Color inactiveColor,
                                             int floatDecimals)
    : NumericInputFieldPropertyControl(numberType, floatDecimals),
      m_Range(range),
      m_Slider(&GetWidget().Find("Slider")->Owner().Get<Picture>()),
      m_InactiveColor(inactiveColor) {
    m_SliderColorTweenRunner.Init(*this);
    m_Presses += GetWidget().On(PointerAction::Down).Subscribe([this](const PointerEvent& e) { OnDown(e); });
    m_Presses +=
        GetWidget().On(PointerAction::Up).Subscribe([this](const PointerEvent&) { TweenSlider(m_InactiveColor); });
}

// DoDrag works from these fixed starting values, so the label's rounding does not build up from
// event to event.
void MinMaxPropertyControl::DoBeginDrag(const PointerEvent& event) {
    m_StartPointerPosition = LocalPointer(event);
    m_StartDragFloat = ReadNumber();
    m_StartDragInt = ToInt(m_StartDragFloat);
}

void MinMaxPropertyControl::DoDrag(const PointerEvent& event) {
    const float width = m_ContainerRect->Size().x;
    // With a width of 200 and bounds of 0 and 10, a move of 50 gives f = 0.25 and adds 2.5.
    // Without a width the value stays at its start.
    const float f = width > 0 ? (LocalPointer(event).x - m_StartPointerPosition.x) / width : 0.0f;
    if (m_NumberType == FieldNumberType::Int) {
        const int value =
            ProcessNumber(NearestInt(f * (m_Range.maxInt - m_Range.minInt) + static_cast<float>(m_StartDragInt)));
        ShowInt(value);
        onIntValueChanged.Raise(value);
    } else {
        const float value = ProcessNumber(m_StartDragFloat + f * (m_Range.maxFloat - m_Range.minFloat));
        ShowFloat(value);
        onFloatValueChanged.Raise(value);
    }
}

// std::clamp needs a lower bound that does not exceed the upper. SetValue comes through here too,
// so the fill also follows values set by code.
float MinMaxPropertyControl::ProcessNumber(float value) {
    value = std::clamp(value, m_Range.minFloat, m_Range.maxFloat);
    m_Slider->SetFillAmount(InverseLerp(m_Range.minFloat, m_Range.maxFloat, value));
    return value;
}

int MinMaxPropertyControl::ProcessNumber(int value) {
    const int clamped = ToInt(std::trunc(std::clamp(static_cast<float>(value), m_Range.minInt, m_Range.maxInt)));
    m_Slider->SetFillAmount(InverseLerp(m_Range.minInt, m_Range.maxInt, static_cast<float>(clamped)));
    return clamped;
}

void MinMaxPropertyControl::OnDown(const PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    // A press sets the value at once only while the fill is as good as empty; otherwise it takes a
    // drag to change it.
    if (std::abs(m_Slider->FillAmount()) < 0.01f) {
        const float width = m_ContainerRect->Size().x;
        // Here x counts from the middle of the field: with a width of 200, x = -50 gives (-50 +
        // 100) / 200 = 0.25.
        const float t = width > 0 ? (LocalPointer(event).x + width / 2) / width : 0.0f;
        if (m_NumberType == FieldNumberType::Int) {
            const int value = ProcessNumber(NearestInt(Lerp(m_Range.minInt, m_Range.maxInt, t)));
            ShowInt(value);
            onIntValueChanged.Raise(value);
        } else {
            const float value = ProcessNumber(Lerp(m_Range.minFloat, m_Range.maxFloat, t));
            ShowFloat(value);
            onFloatValueChanged.Raise(value);
        }
    }
    TweenSlider(UIConfig::propertySelectedColor);
}

void MinMaxPropertyControl::TweenSlider(Color to) {
    ColorTween tween;
    // Starting from the present colour, a release during the press transition goes on without a
    // jump.
    tween.startValue = m_Slider->GetColor();
    tween.targetValue = to;
    tween.tweenMode = ColorTweenMode::RGB;
    tween.SetDuration(k_SliderColorTransitionDuration);
    tween.SetIgnoreTimeScale(true);
    tween.AddOnChangedCallback([slider = m_Slider](const Color& color) {
        if (slider)
            slider->SetColor(color);
    });
    m_SliderColorTweenRunner.StartTween(std::move(tween), EaseType::EaseOutCubic);
}

} // namespace Quarn
