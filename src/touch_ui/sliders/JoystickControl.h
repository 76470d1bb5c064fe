#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// The thumb of an on-screen stick. Its parent is the area it moves in; the axis runs from -1 to 1 each way and
/// springs back to 0 on release.
class JoystickControl final : public WidgetPart {
public:
    static constexpr float k_ResetJoystickTransitionTime = 0.1f;

    /// Throws `MissingObjectError` on an object without a widget for a parent.
    explicit JoystickControl(float sensitivity = 0.4f, bool disableXMovement = false, bool isPersistentJoystick = true);

    Vec2 inputAxis() const { return m_InputAxis; }
    float sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float sensitivity) { m_Sensitivity = sensitivity; }
    float distanceFromCenter = 0.0f;

private:
    void OnDown(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnUp(const PointerEvent& event);
    Routine MoveJoystick();

    float m_Sensitivity;
    bool m_DisableXMovement;
    bool m_IsPersistentJoystick;
    Handle<Widget> m_JoystickContainerRect;
    Vec2 m_InputAxis{0.0f};
    Vec2 m_JoystickPositionOnPointerUp{0.0f};
    RoutineHandle m_MoveJoystickRoutine;
    Subscriptions m_Triggers;
};

} // namespace Quarn
