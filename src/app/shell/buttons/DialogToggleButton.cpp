/*
 * Turns clicks and long presses on one button into tool and dialog actions, and derives the
 * button's icon and its on state from the store. A hold is followed by the click of its release,
 * so OnLongPress leaves a mark in m_Held that OnClick uses up. The handlers dispatch and leave the
 * look to OnStateChanged.
 */
#include "app/shell/buttons/DialogToggleButton.h"

#include "app/shell/buttons/LongPress.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"

#include <algorithm>

namespace Quarn {

DialogToggleButton::DialogToggleButton(DialogType dialogType, std::vector<ToolImage> toolImages)
    : m_DialogType(dialogType), m_ToolImages(std::move(toolImages)), m_Button(Owner().Get<Button>()) {
    LongPress& press = Owner().FindOrAdd<LongPress>();
    m_Subscriptions += press.held.Subscribe([this] { OnLongPress(); });
    m_Subscriptions += m_Button->clicked.Subscribe([this] { OnClick(); });
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
}

// None is ruled out first, or a button without a dialog would look active whenever no dialog is
// open.
bool DialogToggleButton::IsDialogActive(const UIStateData& state) const {
    return m_DialogType != DialogType::None && state.activeDialog == m_DialogType;
}

void DialogToggleButton::OnLongPress() {
    if (!m_Button->IsUsable())
        return;
    m_Held = true;
    const UIStateData& state = UIStateManager::current().stateData();
    // Read before anything is dispatched, so that the choice between opening and closing rests on
    // the state at the time of the hold.
    const bool dialogActive = IsDialogActive(state);
    // With no tools the button stands for its dialog alone.
    if (!m_ToolImages.empty()) {
        ToolState tools = state.toolState;
        tools.activeTool = m_ToolImages.front().toolType;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    }
    Dispatcher::Dispatch(ActionTypes::OpenDialog, dialogActive ? DialogType::None : m_DialogType);
}

void DialogToggleButton::OnClick() {
    const UIStateData& state = UIStateManager::current().stateData();
    // While its own dialog is open, a click leaves the tool alone. Otherwise, with tools A and B
    // and B active, one click selects A and the next selects None.
    if (!IsDialogActive(state) && !m_ToolImages.empty()) {
        const ToolType own = m_ToolImages.front().toolType;
        ToolState tools = state.toolState;
        tools.activeTool = tools.activeTool == own ? ToolType::None : own;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    }
    // The click that ends a hold must not close the dialog the hold has just opened.
    if (!std::exchange(m_Held, false))
        Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
}

void DialogToggleButton::OnStateChanged(const UIStateData& state) {
    // With neither a dialog nor a tool to stand for, the button is left as it was built.
    if (m_ToolImages.empty() || (m_DialogType == DialogType::None && m_ToolImages.front().toolType == ToolType::None))
        return;
    m_Button->SetInteractable(state.toolbarsEnabled);
    const ToolType active = state.toolState.activeTool;
    // The search runs from the back, so the last entry wins if a tool type is listed twice; if
    // none matches, the first entry's icon is shown.
    const auto last = std::find_if(m_ToolImages.rbegin(), m_ToolImages.rend(),
                                   [active](const ToolImage& image) { return image.toolType == active; });
    const ToolImage& shown = last != m_ToolImages.rend() ? *last : m_ToolImages.front();
    if (state.toolbarsEnabled && shown.icon != m_ShownIcon) {
        m_ShownIcon = shown.icon;
        m_Button->SetSprite(Sprite::Icon(shown.icon));
    }
    m_Button->SetOn(IsDialogActive(state) || last != m_ToolImages.rend());
}

} // namespace Quarn
