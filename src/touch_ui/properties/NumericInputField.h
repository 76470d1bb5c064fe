#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/tweens/TweenRunner.h"

#include <optional>

namespace Quarn {

class Label;
class Picture;

/// Float 0, Int 1: the opposite order to the dial's.
enum class FieldNumberType { Float = 0, Int = 1 };

/// A number in a label that the user changes by dragging across it. Texts use the invariant culture.
class NumericInputFieldPropertyControl : public WidgetPart {
public:
    static constexpr float k_FloatDragSensitivity = 1.0f;
    static constexpr float k_IntDragSensitivity = 2.0f;
    static constexpr float k_MaxFloatDelta = 0.1f;

    /// The label is the first one at or below the object. `floatDecimals` is the float format's precision.
    explicit NumericInputFieldPropertyControl(FieldNumberType numberType = FieldNumberType::Float,
                                              int floatDecimals = 1);

    /// Writes the number silently.
    void SetValue(float value);
    void SetValue(int value);
    std::string text() const;
    void SetText(std::string text);
    FieldNumberType numberType() const { return m_NumberType; }

    Event<int> onIntValueChanged;
    Event<float> onFloatValueChanged;

    /// The label's number, or 0 if it holds none.
    float ReadNumber() const;

protected:
    virtual void DoBeginDrag(const PointerEvent& event);
    virtual void DoDrag(const PointerEvent& event);
    virtual void DoEndDrag(const PointerEvent&) {}
    virtual float ProcessNumber(float value) { return value; }
    virtual int ProcessNumber(int value) { return value; }

    Vec2 LocalPointer(const PointerEvent& event) const;
    void ShowFloat(float value);
    void ShowInt(int value);

    FieldNumberType m_NumberType;
    int m_FloatDecimals;
    Handle<Label> m_Text;
    Handle<Widget> m_ContainerRect;
    Vec2 m_LastPointerPosition{};

private:
    Subscriptions m_Triggers;
};

/// The numeric field over a fill that shows where its value lies between two bounds; a drag across the whole width
/// moves it from one bound to the other.
class MinMaxPropertyControl final : public NumericInputFieldPropertyControl {
public:
    static constexpr float k_SliderColorTransitionDuration = 0.2f;

    struct Range {
        float minFloat = 0.0f;
        float maxFloat = 10.0f;
        float minInt = 0.0f;
        float maxInt = 10.0f;
    };

    /// The child "Slider" is a picture that fills horizontally.
    MinMaxPropertyControl(FieldNumberType numberType, Range range, Color inactiveColor, int floatDecimals = 1);

private:
    void DoBeginDrag(const PointerEvent& event) override;
    void DoDrag(const PointerEvent& event) override;
    float ProcessNumber(float value) override;
    int ProcessNumber(int value) override;
    void OnDown(const PointerEvent& event);
    void TweenSlider(Color to);

    Range m_Range;
    Handle<Picture> m_Slider;
    Color m_InactiveColor;
    TweenRunner<ColorTween> m_SliderColorTweenRunner;
    Vec2 m_StartPointerPosition{};
    int m_StartDragInt = 0;
    float m_StartDragFloat = 0.0f;
    Subscriptions m_Presses;
};

} // namespace Quarn
