/*
 * Toggles one dialog through the store and lights the button from the store's answer, with the
 * dialog level choosing which action and which active dialog are used.
 */
#include "app/shell/buttons/UIDialogButton.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {

UIDialogButton::UIDialogButton(DialogType dialogType, DialogLevel level)
    : m_DialogType(dialogType), m_IsSubDialog(level == DialogLevel::Sub), m_Button(Owner().Get<Button>()) {
    // None also means that no dialog is open, so a subscribed button would light up just when
    // everything is closed.
    if (m_DialogType == DialogType::None)
        return;
    m_Subscriptions += m_Button->clicked.Subscribe([this] { OnClick(); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_Button->SetOn((m_IsSubDialog && state.activeSubDialog == m_DialogType) || state.activeDialog == m_DialogType);
    });
}

void UIDialogButton::OnClick() {
    const UIStateData& state = UIStateManager::current().stateData();
    const DialogType current = m_IsSubDialog ? state.activeSubDialog : state.activeDialog;
    DialogType target = DialogType::None;
    if (current != m_DialogType && openDialogCondition())
        target = m_DialogType;
    Dispatcher::Dispatch(m_IsSubDialog ? ActionTypes::OpenSubDialog : ActionTypes::OpenDialog, target);
    // The window is moved only when this click asks for the dialog to open, and only if
    // MoveDialogToButton has named one.
    if (target != DialogType::None && m_Dialog) {
        m_Dialog->SetScreenPosition(GetWidget().ScreenPosition());
    }
}

} // namespace Quarn
