#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// The catcher behind every control: a pointer that reaches it is meant for the model.
class OrphanUIController final : public WidgetPart {
public:
    /// The events, of any mouse button or finger, that hit no control.
    static Event<PointerEvent> onPointerDown;
    static Event<PointerEvent> onPointerUp;
    static Event<PointerEvent> onPointerClick;
    static Event<PointerEvent> onBeginDrag;
    static Event<PointerEvent> onDrag;
    static Event<PointerEvent> onEndDrag;

    /// True unless a button or finger that went down on the catcher is still down. The input actions of a press and
    /// those of its release both see false.
    static bool isTouchBlockedByUI() { return !s_IsPressed; }
    /// True unless a pointer is over the catcher.
    static bool isPointBlockedByUI() { return !s_IsPointed; }

    OrphanUIController();
    ~OrphanUIController() override;

private:
    void OnUpdate() override;

    static inline bool s_IsPressed = false;
    static inline bool s_IsPointed = false;

    int m_Presses = 0;
    int m_Hovers = 0;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
