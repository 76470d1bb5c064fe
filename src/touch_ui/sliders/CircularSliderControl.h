#pragma once

#include "engine/widgets/WidgetPart.h"
#include "touch_ui/dial/CircularGraduation.h"

namespace Quarn {

class Material;
class Picture;

struct CircularSliderSettings {
    float minimumValue = 0.0f;
    float maximumValue = 1.0f;
    Color color{0, 0.6f, 1, 1};
    Color backgroundColor{0.27f, 0.27f, 0.27f, 1};
    /// Fractions of half the control's width.
    float radius = 0.8f;
    float lineWidth = 0.06f;
    float handleRadius = 0.07f;
    /// Half the arc, in degrees, about the positive x axis.
    float angularRange = 90.0f;
    float antialiasing = 1.0f;
    float deadZoneRadius = 20.0f;
    Vec2 scaleRadiusMinMax{0.9f, 0.97f};
    Color scaleColor{0.67f, 0.67f, 0.67f, 1};
    int graduationSteps = 4;
    float scaleDensityHint = 0.0f;
};

/// An arc whose handle follows the finger around a circle. The arc runs clockwise from +range to -range.
///
/// The object's child "Slider" draws the arc and "Scale" the graduation.
class CircularSliderControl final : public WidgetPart {
public:
    explicit CircularSliderControl(CircularSliderSettings settings = {});
    ~CircularSliderControl() override;

    float selectedValue() const { return m_SelectedValue; }
    /// Clamps and moves the handle; raises nothing.
    void SetSelectedValue(float value);
    void SetMinimumValue(float value);
    void SetMaximumValue(float value);

    Event<float> onSelectedValueChanged;

private:
    void OnUpdate() override;
    void OnPointer(const PointerEvent& event);
    void BuildGraduation();

    CircularSliderSettings m_Settings;
    CircularGraduation m_CircularGraduation;
    float m_SelectedValue = 0.0f;
    Handle<Picture> m_ScaleImage;
    std::shared_ptr<Material> m_SliderMaterial;
    bool m_PositionNeedsUpdate = true;
    Subscriptions m_Triggers;
};

} // namespace Quarn
