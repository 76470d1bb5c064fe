#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

class Label;
class Picture;

/// One mark of a dial, for templates that carry their own behaviour: a label and a child "Button" that, when
/// tapped, says at which angle the mark stands.
class DialControlMarkedEntry final : public WidgetPart {
public:
    DialControlMarkedEntry();

    float angle() const { return m_Angle; }
    void SetAngle(float angle) { m_Angle = angle; }
    float radius() const { return m_Radius; }
    /// Places the button this far out, to the left of the dial's centre.
    void SetRadius(float radius);
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    void SetInteractable(bool interactable);
    std::string text() const;
    void SetText(std::string text);

    /// Receives the mark's angle.
    Event<float> entryTapped;

private:
    float m_Angle = 0.0f;
    float m_Radius = 0.0f;
    float m_FontSize = 0.0f;
    Handle<Label> m_Text;
    Handle<Widget> m_Button;
    Handle<Picture> m_ButtonImage;
    Subscription m_Tap;
};

} // namespace Quarn
