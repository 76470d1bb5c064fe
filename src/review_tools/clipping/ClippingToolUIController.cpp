/*
 * Connects the clipping picker with the store: taps are dispatched as actions, and the buttons'
 * looks follow from the state that comes back. A button's position in the list is also the numeric
 * value of its ClippingTool, so the two orders must agree.
 */
#include "review_tools/clipping/ClippingToolUIController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {

ClippingToolUIController::ClippingToolUIController(std::vector<Handle<Button>> buttons, bool closeOnSelect,
                                                   Handle<ToolButton> dialogButton)
    : m_DialogButton(std::move(dialogButton)), m_ButtonControls(std::move(buttons)), m_CloseOnSelect(closeOnSelect) {
    if (ToolButton* dialog = m_DialogButton.Get())
        m_Subscriptions += dialog->buttonClicked.Subscribe([] {
            // Reads the store at the moment of the tap, so the same button opens the picker and
            // closes it again.
            const bool open = UIStateManager::current().stateData().activeDialog == DialogType::ClippingTool;
            Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::ClippingTool);
        });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const auto& state) { OnStateChanged(state); });
    for (std::size_t i = 0; i < m_ButtonControls.size(); ++i)
        if (Button* button = m_ButtonControls[i].Get())
            m_Subscriptions += button->clicked.Subscribe([this, i] { Tap(static_cast<int>(i)); });
}

void ClippingToolUIController::OnStateChanged(const UIStateData& state) {
    if (ToolButton* dialog = m_DialogButton.Get())
        dialog->SetSelected(state.activeDialog == DialogType::ClippingTool);
    // The plane buttons are touched only when the tool changes; the bar button above is updated on
    // every state.
    if (m_cachedClippingTool == state.toolState.clippingTool)
        return;
    m_cachedClippingTool = state.toolState.clippingTool;
    for (std::size_t i = 0; i < m_ButtonControls.size(); ++i)
        if (Button* button = m_ButtonControls[i].Get())
            button->SetOn(static_cast<int>(i) == static_cast<int>(state.toolState.clippingTool));
}

void ClippingToolUIController::Tap(int index) {
    if (index < 0 || index >= static_cast<int>(m_ButtonControls.size()))
        return;
    if (m_CloseOnSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    // Copies the whole tool state and changes one field, so that the dispatch leaves the other
    // tools' settings as they were. It is read after the closing action has been dispatched.
    ToolState tools = UIStateManager::current().stateData().toolState;
    tools.clippingTool = static_cast<ClippingTool>(index);
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

} // namespace Quarn
