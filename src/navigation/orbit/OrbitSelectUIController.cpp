/*
 * Turns a click on one of three buttons into a tool change in the store. A subscription mirrors
 * the store's tool state, and each choice edits two fields of a copy and dispatches the whole
 * record, so that its other fields survive.
 */
#include "navigation/orbit/OrbitSelectUIController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"

namespace Quarn {

OrbitSelectUIController::OrbitSelectUIController(Controls controls, bool closeOnSelect)
    : m_Controls(std::move(controls)), m_CloseOnSelect(closeOnSelect) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { m_ToolState = state.toolState; });
    // A null handle is skipped, so a picker built without buttons can still be driven through its
    // public methods.
    const auto wire = [this](const Handle<ToolButton>& button, void (OrbitSelectUIController::*handler)() const) {
        if (button)
            m_Subscriptions += button->buttonClicked.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire(m_Controls.orbitButton, &OrbitSelectUIController::OnOrbitButtonClicked);
    wire(m_Controls.panButton, &OrbitSelectUIController::OnPanButtonClicked);
    wire(m_Controls.zoomButton, &OrbitSelectUIController::OnZoomButtonClicked);
}

void OrbitSelectUIController::Select(ToolType tool, OrbitType orbitType) const {
    if (m_CloseOnSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    // The mirror itself is left alone; it changes only when the store announces a state.
    ToolState state = m_ToolState;
    state.activeTool = tool;
    state.orbitType = orbitType;
    Dispatcher::Dispatch(ActionTypes::SetToolState, state);
}

} // namespace Quarn
