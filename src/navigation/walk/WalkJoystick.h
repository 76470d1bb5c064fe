#pragma once

#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class FirstPersonController;
class Widget;

/// The on-screen stick of walking. It is put down under the finger that touches the screen and walks the walker by
/// how far that finger pushes it from the centre, while every other finger stays free to turn the head.
class WalkJoystick final : public Component {
public:
    /// On the stick's round ground, whose pivot is its bottom left corner; its child "Thumb" follows the finger.
    explicit WalkJoystick(FirstPersonController& walker);

    /// Puts the stick's centre under the finger at a screen point and takes that finger, until it lifts.
    void Place(TouchId finger, Vec2 point);
    /// Lets the finger go, and the walker stops.
    void Release();
    bool IsHeld() const { return m_Finger.has_value(); }
    Vec2 Axis() const { return m_Axis; }
    /// In screen pixels.
    Vec2 Center() const { return m_Center; }
    float Radius() const;

private:
    void OnUpdate() override;
    void SetAxis(Vec2 axis);

    Handle<Widget> m_Area;
    Handle<Widget> m_Thumb;
    Handle<FirstPersonController> m_Walker;
    std::optional<TouchId> m_Finger;
    Vec2 m_Center{0};
    Vec2 m_Axis{0};
};

/// The stick's faint round ground and light thumb, hidden, under `parent`; they let every touch through.
WalkJoystick& BuildWalkJoystick(Widget& parent, FirstPersonController& walker);

} // namespace Quarn
