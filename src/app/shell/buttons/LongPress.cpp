/*
 * Times a primary press with a routine: Down raises began and starts the wait, the end of the wait
 * raises held, and Up or Exit stops it early.
 */
#include "app/shell/buttons/LongPress.h"

#include "touch_ui/UIConfig.h"

namespace Quarn {
namespace {

Routine RaiseAfterHold(Event<>& held) {
    co_await Seconds{UIConfig::buttonLongPressTime};
    held.Raise();
}

} // namespace

LongPress::LongPress() {
    Widget& widget = GetWidget();
    m_Subscriptions += widget.On(PointerAction::Down).Subscribe([this](const PointerEvent& event) {
        if (!event.IsPrimary())
            return;
        began.Raise();
        RestartRoutine(m_Wait, RaiseAfterHold(held));
    });
    m_Subscriptions += widget.On(PointerAction::Up).Subscribe([this](const PointerEvent&) { m_Wait.Stop(); });
    m_Subscriptions += widget.On(PointerAction::Exit).Subscribe([this](const PointerEvent&) {
        // Only a running wait is given up, so a pointer that merely passes over raises nothing.
        if (m_Wait.IsRunning()) {
            m_Wait.Stop();
            left.Raise();
        }
    });
}

} // namespace Quarn
