/*
 * Turns a touch around a disc into a value between two bounds and shows it through a material. The
 * constructor fills the materials and sends press, drag and release to one handler, so a plain tap
 * sets the value as well. The handler converts the angle to a fraction and goes through
 * `SetSelectedValue`, which clamps and marks the position as stale. The next `OnUpdate` writes it
 * to the material, so several changes within a frame cost one write. The event is raised by the
 * pointer path alone.
 */
#include "touch_ui/sliders/CircularSliderControl.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/widgets/Picture.h"
#include "touch_ui/dial/CircleRaycastFilter.h"

#include <numbers>

namespace Quarn {

CircularSliderControl::CircularSliderControl(CircularSliderSettings settings) : m_Settings(settings) {
    // Without the shader `m_SliderMaterial` stays null, which `OnUpdate` checks for; the value and
    // its event still work.
    if (const Shader* shader = Shader::Find("Materials/CircularSlider")) {
        m_SliderMaterial = std::make_shared<Material>(shader);
        m_SliderMaterial->SetColor("_Color", m_Settings.color);
        m_SliderMaterial->SetColor("_BackgroundColor", m_Settings.backgroundColor);
        m_SliderMaterial->SetFloat("_Radius", m_Settings.radius);
        m_SliderMaterial->SetFloat("_HandleRadius", m_Settings.handleRadius);
        m_SliderMaterial->SetFloat("_LineWidth", m_Settings.lineWidth);
        m_SliderMaterial->SetFloat("_Antialiasing", m_Settings.antialiasing);
        // The share of a full circle that the arc covers. `angularRange` is half the arc, so 90
        // gives 180 / 360 = 0.5.
        m_SliderMaterial->SetFloat("_Scale", 2 * m_Settings.angularRange / 360);
        m_SliderMaterial->SetFloat("_Rotation", glm::radians(m_Settings.angularRange));
    }
    if (Widget* slider = GetWidget().Find("Slider"))
        slider->Owner().Get<Picture>().SetMaterial(m_SliderMaterial);
    if (Widget* scale = GetWidget().Find("Scale")) {
        m_ScaleImage = &scale->Owner().Get<Picture>();
        scale->SetAngle(m_Settings.angularRange + 90);
    }
    // Has to follow the lookup of "Scale" above, because it returns at once while `m_ScaleImage`
    // is null.
    BuildGraduation();
    Owner().FindOrAdd<CircleRaycastFilter>();
    for (const PointerAction action : {PointerAction::Down, PointerAction::Drag, PointerAction::Up})
        m_Triggers += GetWidget().On(action).Subscribe([this](const PointerEvent& e) { OnPointer(e); });
}

CircularSliderControl::~CircularSliderControl() {
    m_CircularGraduation.Dispose();
}

void CircularSliderControl::BuildGraduation() {
    if (!m_ScaleImage)
        return;
    // Without steps there are no marks to space out.
    std::vector<float> entries;
    if (m_Settings.graduationSteps > 0) {
        // The upper bound is included: 4 steps give the five marks 0, 0.25, 0.5, 0.75 and 1. With
        // 0 steps this loop would still run once and divide 0 by 0, which the condition above
        // prevents.
        for (int i = 0; i <= m_Settings.graduationSteps; ++i)
            entries.push_back(static_cast<float>(i) / static_cast<float>(m_Settings.graduationSteps));
    }
    const CircularGraduation::Parameters parameters{.radiusMinMax = m_Settings.scaleRadiusMinMax,
                                                    .antialiasing = m_Settings.antialiasing,
                                                    .color = m_Settings.scaleColor,
                                                    .angularRange = m_Settings.angularRange,
                                                    .orientation = Orientation::Right,
                                                    .scaleDensityHint = m_Settings.scaleDensityHint,
                                                    .entryLineWidth = 8,
                                                    .lineWidth = 8};
    std::shared_ptr<Material> material =
        m_CircularGraduation.Update(parameters, entries, 0.0f, 1.0f, DefaultScaler::Shared());
    // Tests the pointer before the next line moves it away. With no material the picture is
    // switched off.
    m_ScaleImage->SetEnabled(material != nullptr);
    m_ScaleImage->SetMaterial(std::move(material));
}

// `std::clamp` requires that the minimum is not above the maximum, so set the bounds in an order
// that keeps this true before calling.
void CircularSliderControl::SetSelectedValue(float value) {
    m_SelectedValue = std::clamp(value, m_Settings.minimumValue, m_Settings.maximumValue);
    m_PositionNeedsUpdate = true;
}

// The selected value stays as it is, but its place on the arc shifts: 5 within 0 to 10 stands at
// 0.5, and with a minimum of 5 it stands at 0.
void CircularSliderControl::SetMinimumValue(float value) {
    m_Settings.minimumValue = value;
    m_PositionNeedsUpdate = true;
}

void CircularSliderControl::SetMaximumValue(float value) {
    m_Settings.maximumValue = value;
    m_PositionNeedsUpdate = true;
}

void CircularSliderControl::OnPointer(const PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    // Measured from the middle of the disc, wherever the pivot is.
    const Vec2 v = event.position - GetWidget().LocalToScreen(GetWidget().LocalRect().Center());
    // Near the middle a tiny move swings the angle widely, so touches there are ignored. The
    // distance is in screen units.
    if (glm::length(v) <= m_Settings.deadZoneRadius)
        return;
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    const float r = glm::radians(m_Settings.angularRange);
    // The angle travelled clockwise from the start of the arc. With a range of 90 degrees, a touch
    // at 90 gives 0, one at 0 gives 90 and one at -90 gives 180.
    const float d = r - std::atan2(v.y, v.x);
    // Allows 0.1 radians, about 5.7 degrees, beyond either end; the clamps below pull such touches
    // onto the end. A touch at 100 degrees lies 10 outside and is dropped.
    if (d < -0.1f || d > 2 * r + 0.1f)
        return;
    const float turns = std::max(0.0f, d) / tau + 1.0f;
    // Divides the fraction of a turn by the arc's share of it. A touch at 0 degrees is 0.25 of a
    // turn on an arc of 0.5, so `t` is 0.5, the middle of the value range.
    const float t = std::clamp((turns - std::floor(turns)) / (2 * r / tau), 0.0f, 1.0f);
    const float previous = m_SelectedValue;
    SetSelectedValue(Lerp(m_Settings.minimumValue, m_Settings.maximumValue, t));
    // Compared after clamping, so a finger held still or moving beyond an end raises nothing.
    if (m_SelectedValue != previous)
        onSelectedValueChanged.Raise(m_SelectedValue);
}

void CircularSliderControl::OnUpdate() {
    if (!m_PositionNeedsUpdate)
        return;
    m_PositionNeedsUpdate = false;
    const float span = m_Settings.maximumValue - m_Settings.minimumValue;
    if (m_SliderMaterial)
        m_SliderMaterial->SetFloat("_Position",
                                   span != 0.0f ? (m_SelectedValue - m_Settings.minimumValue) / span : 0.0f);
}

} // namespace Quarn
