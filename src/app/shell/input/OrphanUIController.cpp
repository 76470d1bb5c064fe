#include "app/shell/input/OrphanUIController.h"

namespace Quarn {

Event<PointerEvent> OrphanUIController::onPointerDown;
Event<PointerEvent> OrphanUIController::onPointerUp;
Event<PointerEvent> OrphanUIController::onPointerClick;
Event<PointerEvent> OrphanUIController::onBeginDrag;
Event<PointerEvent> OrphanUIController::onDrag;
Event<PointerEvent> OrphanUIController::onEndDrag;

OrphanUIController::OrphanUIController() {
    // Rays of the headset's hands tell the catcher from the interface by this tag.
    Owner().SetTag("Orphan");
    Widget& widget = GetWidget();
    const auto relay = [&](PointerAction action, Event<PointerEvent>& event) {
        m_Subscriptions += widget.On(action).Subscribe([&event](const PointerEvent& pointer) { event.Raise(pointer); });
    };
    m_Subscriptions += widget.On(PointerAction::Enter).Subscribe([this](const PointerEvent&) {
        ++m_Hovers;
        s_IsPointed = true;
    });
    m_Subscriptions += widget.On(PointerAction::Exit).Subscribe([this](const PointerEvent&) {
        m_Hovers = std::max(0, m_Hovers - 1);
        s_IsPointed = m_Hovers > 0;
    });
    // Set at once, so that the input actions of the press see it; cleared a step later, after those of the release.
    m_Subscriptions += widget.On(PointerAction::Down).Subscribe([this](const PointerEvent& pointer) {
        ++m_Presses;
        s_IsPressed = true;
        onPointerDown.Raise(pointer);
    });
    m_Subscriptions += widget.On(PointerAction::Up).Subscribe([this](const PointerEvent& pointer) {
        m_Presses = std::max(0, m_Presses - 1);
        onPointerUp.Raise(pointer);
    });
    relay(PointerAction::Click, onPointerClick);
    relay(PointerAction::BeginDrag, onBeginDrag);
    relay(PointerAction::Drag, onDrag);
    relay(PointerAction::EndDrag, onEndDrag);
}

OrphanUIController::~OrphanUIController() {
    s_IsPressed = false;
    s_IsPointed = false;
}

void OrphanUIController::OnUpdate() {
    if (m_Presses == 0)
        s_IsPressed = false;
}

} // namespace Quarn
