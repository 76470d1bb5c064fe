/*
 * Translates clicks on the instruction bar into calls on the running flow or store actions, and
 * mirrors the flow's tool flags back onto the buttons. General state supplies the master switch
 * and the navigation mode, AR state supplies the flags, and a button works only when both allow
 * it. A cached copy of the flags keeps unchanged records from touching the buttons, so a change of
 * the master switch has to clear that copy first.
 */
#include "navigation/ar/ARInstructionSideBarController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "navigation/ar/ARScaleRadialUIController.h"
#include "navigation/ar/ARSideBarController.h"

namespace Quarn {

ARInstructionSideBarController::ARInstructionSideBarController(Buttons buttons) : m_Buttons(std::move(buttons)) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions +=
        UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { OnARStateChanged(ar); });
    m_Subscriptions += m_Buttons.cancel->buttonClicked.Subscribe(
        HelpedClick(HelpModeEntryID::Cancel, [] { Dispatcher::Dispatch(ActionTypes::Cancel, true); }));
    m_Subscriptions += m_Buttons.ok->buttonClicked.Subscribe(
        HelpedClick(HelpModeEntryID::Ok, [] { OnRunningFlow([](IInstructionUI& flow) { flow.Next(); }); }));
    m_Subscriptions += m_Buttons.back->buttonClicked.Subscribe(
        HelpedClick(HelpModeEntryID::Back, [] { OnRunningFlow([](IInstructionUI& flow) { flow.Back(); }); }));
    m_Subscriptions += m_Buttons.scale->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::Scale, [this] {
        Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::ARScaleDial);
        // The dial is shared with another bar, so the toolbar it was opened from is noted here.
        ARScaleRadialUIController::m_previousToolbar = ToolbarType::ARInstructionSidebar;
        MoveDialTo(m_Buttons.scaleRadial.Get(), m_Buttons.scale.Get());
    }));
}

void ARInstructionSideBarController::OnStart() {
    // The subscriptions report later changes only. The remembered mode is still empty on the first
    // call, which counts as a change and sets up the buttons.
    OnStateChanged(UIStateManager::current().stateData());
}

void ARInstructionSideBarController::OnUpdate() {
    // The placement ray finds and loses its target between records.
    ValidateOk();
}

void ARInstructionSideBarController::OnStateChanged(const UIStateData& state) {
    const bool modeChanged = m_CurrentNavigationMode != state.navigationState.navigationMode;
    if (m_ToolbarsEnabled != state.toolbarsEnabled || modeChanged) {
        m_ToolbarsEnabled = state.toolbarsEnabled;
        m_CurrentNavigationMode = state.navigationState.navigationMode;
        // Without this reset, switching the toolbars off while the flags stay equal would be
        // skipped below, and the buttons would stay clickable.
        m_CachedARToolStateData.reset();
        OnARStateChanged(UIStateManager::current().arStateData());
    }
}

void ARInstructionSideBarController::OnARStateChanged(const UIARStateData& ar) {
    const ARToolStateData& tools = ar.arToolStateData;
    // An empty cache differs from every value, so the first record after a reset is applied in
    // full.
    if (m_CachedARToolStateData != tools) {
        const bool on = m_ToolbarsEnabled;
        m_Buttons.back->SetInteractable(on && tools.previousStepEnabled);
        m_Buttons.ok->SetInteractable(on && tools.okEnabled);
        m_Buttons.ok->SetSelected(on && tools.okEnabled);
        m_Buttons.cancel->SetInteractable(on && tools.cancelEnabled);
        m_Buttons.scale->SetInteractable(on && tools.scaleEnabled);
        m_CachedARToolStateData = tools;
    }
    ValidateOk();
}

void ARInstructionSideBarController::ValidateOk() {
    ValidateOkButton(m_Buttons.ok.Get(), m_ToolbarsEnabled);
}

} // namespace Quarn
