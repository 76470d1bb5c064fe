/*
 * Sorts a button's input into clicks and long presses: began clears the mark, a hold that is acted
 * on sets it, and the click that follows uses it up without raising buttonClicked.
 */
#include "app/shell/buttons/ToolButton.h"

#include "app/shell/buttons/LongPress.h"

namespace Quarn {

ToolButton::ToolButton() : m_Button(Owner().Get<Button>()) {
    LongPress& press = Owner().FindOrAdd<LongPress>();
    m_Subscriptions += press.began.Subscribe([this] { m_LongPressed = false; });
    m_Subscriptions += press.held.Subscribe([this] { OnHeld(); });
    m_Subscriptions += m_Button->clicked.Subscribe([this] {
        if (!std::exchange(m_LongPressed, false))
            buttonClicked.Raise();
    });
}

void ToolButton::OnHeld() {
    // Returning before the mark is set lets the release still count as a click.
    if (buttonLongPressed.HandlerCount() == 0 || !m_Button->IsUsable())
        return;
    m_LongPressed = true;
    buttonLongPressed.Raise();
}

} // namespace Quarn
