/*
 * Runs the AR bar against the store and holds helpers that the model-align bar shares. Taps become
 * dispatched actions or, for back, a call on the running placement flow. The store reports the
 * outcome, and the handlers for the UI, AR and external-tool records repaint the buttons from it.
 * The toolbars flag and the AR tool record together decide what can be pressed. Select and measure
 * also hand the store the picker that OnStart creates.
 */
#include "navigation/ar/ARSideBarController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/shell/help/HelpDialogController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "app/state/records/StatusMessageData.h"
#include "engine/widgets/Widget.h"
#include "navigation/ar/ARScaleRadialUIController.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

std::function<void()> HelpedClick(HelpModeEntryID entry, std::function<void()> handler) {
    // The handler is moved into the returned function, which can therefore outlive this call and
    // be kept by a subscription.
    return [entry, handler = std::move(handler)] {
        // True means that help mode has used up the click, so the button's own action is skipped.
        if (!HelpDialogController::SetHelpID(entry))
            handler();
    };
}

void OnRunningFlow(const std::function<void(IInstructionUI&)>& call) {
    // A copy, so that a flow that replaces itself in the store stays alive for the call.
    if (const std::shared_ptr<IInstructionUI> flow = UIStateManager::current().arStateData().currentInstructionUI)
        call(*flow);
}

void ValidateOkButton(ToolButton* ok, bool toolbarsEnabled) {
    const auto& validator = UIStateManager::current().arStateData().arToolStateData.okButtonValidator;
    // Without a check the button keeps the state that its bar gave it from okEnabled.
    if (!validator || !ok)
        return;
    const bool usable = toolbarsEnabled && validator->ButtonValidate();
    ok->SetInteractable(usable);
    ok->SetSelected(usable);
}

void MoveDialTo(Widget* dial, const ToolButton* button) {
    if (!dial || !button)
        return;
    const Widget* at = button->Owner().Find<Widget>();
    if (!at)
        return;
    // Only the height is taken from the button; the dial keeps its own x. A dial at (40, 300) and
    // a button at (10, 120) put the dial at (40, 120).
    dial->SetScreenPosition({dial->ScreenPosition().x, at->ScreenPosition().y});
}

ARSideBarController::ARSideBarController(Buttons buttons) : m_Buttons(std::move(buttons)) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions +=
        UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { OnARStateChanged(ar); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& tools) {
        // The record can change for other reasons than the measure tool, and those are filtered
        // out here. The cache starts empty, so the first report gets through.
        if (m_CachedMeasureToolStateData == tools.measureToolStateData)
            return;
        m_CachedMeasureToolStateData = tools.measureToolStateData;
        if (m_Buttons.measureTool)
            m_Buttons.measureTool->SetSelected(tools.measureToolStateData.toolState);
    });
    m_Subscriptions += m_Buttons.back->buttonClicked.Subscribe(
        HelpedClick(HelpModeEntryID::Back, [] { OnRunningFlow([](IInstructionUI& flow) { flow.Back(); }); }));
    m_Subscriptions +=
        m_Buttons.scale->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::Scale, [this] { OnScale(); }));
    m_Subscriptions += m_Buttons.select->buttonClicked.Subscribe([this] { OnSelect(); });
    m_Subscriptions += m_Buttons.measureTool->buttonClicked.Subscribe(
        HelpedClick(HelpModeEntryID::MeasureTool, [this] { OnMeasure(); }));
    // The target button is there to be seen; it does nothing yet.
}

void ARSideBarController::OnStart() {
    const UIStateManager& store = UIStateManager::current();
    // The flag's cache starts empty, so this call counts as a change and already applies the AR
    // record. The next call then finds that record cached and returns.
    OnStateChanged(store.stateData());
    OnARStateChanged(store.arStateData());
    m_ObjectSelector = std::make_shared<SpatialSelector>();
}

void ARSideBarController::OnStateChanged(const UIStateData& state) {
    if (m_ToolbarsEnabled != state.toolbarsEnabled) {
        m_ToolbarsEnabled = state.toolbarsEnabled;
        // The flag is not part of the AR record. Without the reset, the comparison in
        // OnARStateChanged would find nothing new and the buttons would keep their old usability.
        m_CachedARToolStateData.reset();
        OnARStateChanged(UIStateManager::current().arStateData());
    }
    if (m_CurrentToolState != state.toolState) {
        if (ToolButton* select = m_Buttons.select.Get())
            select->SetSelected(state.toolState.activeTool == ToolType::SelectTool);
        m_CurrentToolState = state.toolState;
    }
}

void ARSideBarController::OnARStateChanged(const UIARStateData& ar) {
    const ARToolStateData& tools = ar.arToolStateData;
    if (m_CachedARToolStateData == tools)
        return;
    // An AR change that arrives before the first UI state counts the toolbars as off. The buttons
    // are set again once the flag is known.
    const bool on = m_ToolbarsEnabled.value_or(false);
    const auto set = [](const Handle<ToolButton>& button, bool usable) {
        if (button)
            button->SetInteractable(usable);
    };
    set(m_Buttons.select, on && tools.selectionEnabled);
    set(m_Buttons.scale, on && tools.scaleEnabled);
    set(m_Buttons.back, on && tools.previousStepEnabled);
    set(m_Buttons.measureTool, on && tools.measureToolEnabled);
    m_CachedARToolStateData = tools;
}

void ARSideBarController::OnScale() {
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::ARScaleDial);
    // The dial's main button reads this when it is clicked, so it is in time even after the
    // toolbar has been switched.
    ARScaleRadialUIController::m_previousToolbar = ToolbarType::ARSidebar;
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog == DialogType::AnnotationTool)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    // Opening the dial puts an active select tool down and closes the sub-dialog that OnSelect
    // opened with it. The tool state is read from the store again after the dispatch, and a full
    // copy goes back with just the active tool changed, so the orbit type is kept.
    if (UIStateManager::current().stateData().toolState.activeTool == ToolType::SelectTool) {
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
        ToolState tools = UIStateManager::current().stateData().toolState;
        tools.activeTool = ToolType::None;
        Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    }
    MoveDialTo(m_Buttons.scaleRadial.Get(), m_Buttons.scale.Get());
}

void ARSideBarController::OnSelect() {
    // Read before the first dispatch, since the store's answer can repaint the button through
    // OnStateChanged while this method is still running.
    const bool wasSelected = m_Buttons.select && m_Buttons.select->selected();
    if (UIStateManager::current().stateData().activeDialog == DialogType::AnnotationTool)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    // The picker is in the store before the tool becomes active, so selection does not start with
    // one left by a placement flow.
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, m_ObjectSelector);
    ToolState tools = UIStateManager::current().stateData().toolState;
    tools.activeTool = wasSelected ? ToolType::None : ToolType::SelectTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    // The sub-dialog goes with the tool: a first tap gives SelectTool and BimInfo, a second gives
    // None for both.
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, wasSelected ? DialogType::None : DialogType::BimInfo);
}

void ARSideBarController::OnMeasure() {
    // Works on a copy of the whole record and flips just toolState, so the other measure options
    // go back as they were.
    MeasureToolStateData measure = UIStateManager::current().externalToolStateData().measureToolStateData;
    const bool wasOn = measure.toolState;
    if (wasOn) {
        Dispatcher::Dispatch(ActionTypes::ClearStatus, "");
    } else {
        Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                             StatusMessageData{.type = StatusMessageType::Instruction,
                                               .text = "Tap anywhere on the model to place a measurement point."});
        // The measure tool picks with the store's picker, which a placement flow may have narrowed to walls.
        Dispatcher::Dispatch(ActionTypes::SetObjectPicker, m_ObjectSelector);
    }
    // The button's highlight is not set here; it follows from the external-tool subscription in
    // the constructor once the store reports the new record.
    measure.toolState = !wasOn;
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, measure);
}

} // namespace Quarn
