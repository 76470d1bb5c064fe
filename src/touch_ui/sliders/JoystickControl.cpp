/*
 * Turns drags of a thumb into an axis pair within the unit circle and glides the thumb home after
 * release. A drag works out the axis from the pointer's place in the parent, then derives the
 * thumb's position from the axis. Release zeroes the axis at once and starts a routine for the
 * visible return, which a new press stops so that the two do not both move the thumb.
 */
#include "touch_ui/sliders/JoystickControl.h"

#include "core/Errors.h"
#include "touch_ui/controls/Utilities.h"

#include <cmath>

namespace Quarn {

JoystickControl::JoystickControl(float sensitivity, bool disableXMovement, bool isPersistentJoystick)
    : m_Sensitivity(sensitivity), m_DisableXMovement(disableXMovement), m_IsPersistentJoystick(isPersistentJoystick) {
    if (!Owner().Parent())
        throw MissingObjectError("A joystick cannot sit on a root object: it moves within its parent");
    m_JoystickContainerRect = Owner().Parent()->Find<Widget>();
    if (!m_JoystickContainerRect)
        throw MissingObjectError("The parent of a joystick must be a widget");
    Widget& thumb = GetWidget();
    // Reached only when both parent checks have passed, so handlers may use
    // `m_JoystickContainerRect` without a test.
    m_Triggers += thumb.On(PointerAction::Down).Subscribe([this](const PointerEvent& e) { OnDown(e); });
    m_Triggers += thumb.On(PointerAction::Drag).Subscribe([this](const PointerEvent& e) { OnDrag(e); });
    m_Triggers += thumb.On(PointerAction::Up).Subscribe([this](const PointerEvent& e) { OnUp(e); });
}

void JoystickControl::OnDown(const PointerEvent&) {
    m_MoveJoystickRoutine.Stop();
}

void JoystickControl::OnDrag(const PointerEvent& event) {
    const Widget& container = *m_JoystickContainerRect;
    const Vec2 size = container.SizeDelta();
    const Vec2 local = Utilities::LocalPosition(event, container);
    const Vec2 p{size.x != 0 ? local.x / size.x : 0.0f, size.y != 0 ? local.y / size.y : 0.0f};
    const auto axis = [&](int i) {
        // The comparison holds only for a pivot of exactly 1. There `p` runs from -1 to 0, so
        // -0.25 becomes 0.5; in the other branch 0.75 becomes 0.5.
        return std::abs(container.Pivot()[i] - 1.0f) < std::numeric_limits<float>::denorm_min() ? 2 * p[i] + 1
                                                                                                : 2 * p[i] - 1;
    };
    // A disabled x is zeroed before the length is taken, so sideways movement does not weaken y
    // either.
    m_InputAxis = {m_DisableXMovement ? 0.0f : axis(0), axis(1)};
    // Keeps the length from before the limit, so it can exceed 1: a raw axis of (3, 4) gives 5
    // here, while the axis becomes (0.6, 0.8).
    distanceFromCenter = glm::length(m_InputAxis);
    if (distanceFromCenter > 1.0f)
        m_InputAxis /= distanceFromCenter;
    GetWidget().SetAnchoredPosition(m_InputAxis * container.Size() * m_Sensitivity);
}

void JoystickControl::OnUp(const PointerEvent&) {
    m_InputAxis = {0.0f, 0.0f};
    // The routine interpolates from this point, so it is stored before the routine starts.
    m_JoystickPositionOnPointerUp = GetWidget().AnchoredPosition();
    m_MoveJoystickRoutine.Stop();
    m_MoveJoystickRoutine = StartRoutine(MoveJoystick());
}

Routine JoystickControl::MoveJoystick() {
    float elapsed = 0.0f;
    float eased = 0.0f;
    // A cubic ease-out: halfway through the time it has covered 1 - 0.125 = 0.875 of the way. The
    // loop ends once `eased` has passed 1, and the clamp makes that last write land exactly on
    // zero.
    while (eased <= 1.0f) {
        const float x = elapsed / k_ResetJoystickTransitionTime - 1.0f;
        eased = x * x * x + 1.0f;
        GetWidget().SetAnchoredPosition(Lerp(m_JoystickPositionOnPointerUp, Vec2(0.0f), std::clamp(eased, 0.0f, 1.0f)));
        // Unscaled time lets the thumb return even while the game's time is paused.
        elapsed += Time().unscaledDelta;
        co_await NextFrame{};
    }
    // As the stick of walking and flying works, a persistent one hides with its area once it is let go.
    if (m_IsPersistentJoystick)
        m_JoystickContainerRect->Owner().SetActive(false);
}

} // namespace Quarn
