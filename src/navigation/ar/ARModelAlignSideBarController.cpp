/*
 * Turns taps on the bar into store actions or calls on the running placement flow, and repaints
 * the buttons from the store's records. The tool handlers leave the highlight alone: they dispatch
 * a tool state, and the highlight follows when the store reports the change to OnStateChanged.
 * Whether a button can be pressed comes from the AR tool record combined with the toolbars flag,
 * with the flow's own OK check laid on top. Both the tool state and the AR tool record are cached,
 * so a change elsewhere in the store does not repaint the buttons.
 */
#include "navigation/ar/ARModelAlignSideBarController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "navigation/ar/ARSideBarController.h"

namespace Quarn {

ARModelAlignSideBarController::ARModelAlignSideBarController(Buttons buttons) : m_Buttons(std::move(buttons)) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions +=
        UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { OnARStateChanged(ar); });
    // The project record is not read here; its change is just a cue to run the OK check again.
    m_Subscriptions +=
        UIStateManager::projectStateChanged.Subscribe([this](const UIProjectStateData&) { ValidateOk(); });
    m_Subscriptions += m_Buttons.select->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::ARSelect, [this] {
        CloseOrbitChooser();
        OnSelect();
    }));
    m_Subscriptions +=
        m_Buttons.orbit->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::OrbitSelect, [this] { OnOrbit(); }));
    m_Subscriptions += m_Buttons.orbit->buttonLongPressed.Subscribe(
        [] { Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::OrbitSelect); });
    m_Subscriptions += m_Buttons.lookAround->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::LookAround, [this] {
        CloseOrbitChooser();
        OnLookAround();
    }));
    m_Subscriptions += m_Buttons.ok->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::Ok, [] {
        CloseOrbitChooser();
        OnRunningFlow([](IInstructionUI& flow) { flow.Next(); });
    }));
    m_Subscriptions += m_Buttons.back->buttonClicked.Subscribe(HelpedClick(HelpModeEntryID::Back, [] {
        CloseOrbitChooser();
        OnRunningFlow([](IInstructionUI& flow) { flow.Back(); });
    }));
}

void ARModelAlignSideBarController::OnStart() {
    // The subscriptions report changes, so the present records are applied once by hand. If the
    // toolbars are off in the store, the first call sees no change of the flag, which starts as
    // false; the second call still sets the buttons because the AR cache is empty.
    const UIStateManager& store = UIStateManager::current();
    OnStateChanged(store.stateData());
    OnARStateChanged(store.arStateData());
}

void ARModelAlignSideBarController::OnUpdate() {
    // What OK accepts can change with the scene (a pick, a hit) without any record changing.
    ValidateOk();
}

void ARModelAlignSideBarController::CloseOrbitChooser() {
    // Checks which dialog is open first, so that a tap on the bar does not close some other
    // dialog.
    if (UIStateManager::current().stateData().activeDialog == DialogType::OrbitSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

void ARModelAlignSideBarController::OnStateChanged(const UIStateData& state) {
    if (m_ToolbarsEnabled != state.toolbarsEnabled) {
        m_ToolbarsEnabled = state.toolbarsEnabled;
        // The AR record itself has not changed, so without this reset OnARStateChanged would find
        // it equal to the cache and leave the buttons as they were under the old flag.
        m_CachedARToolStateData.reset();
        OnARStateChanged(UIStateManager::current().arStateData());
    }
    if (m_CurrentToolState != state.toolState) {
        for (const auto& button : {m_Buttons.select, m_Buttons.orbit, m_Buttons.lookAround}) {
            if (button)
                button->SetSelected(false);
        }
        const ToolState& tools = state.toolState;
        // The orbit button stands for orbit, zoom and pan. It takes the icon of the active one and
        // remembers it, so that OnOrbit can bring that tool back after another was in use.
        const auto orbitAs = [&](ToolType type, const char* icon) {
            m_Buttons.orbit->SetSelected(true);
            m_Buttons.orbit->SetIcon(icon);
            m_CurrentOrbitButtonType = type;
        };
        switch (tools.activeTool) {
        case ToolType::SelectTool:
            m_Buttons.select->SetSelected(true);
            break;
        case ToolType::OrbitTool:
            // The same tool type serves two buttons, and the orbit type decides between them. A
            // world orbit leaves the orbit button's remembered tool and icon untouched.
            if (tools.orbitType == OrbitType::WorldOrbit)
                m_Buttons.lookAround->SetSelected(true);
            else if (tools.orbitType == OrbitType::OrbitAtPoint)
                orbitAs(ToolType::OrbitTool, "3d_rotation");
            break;
        case ToolType::ZoomTool:
            orbitAs(ToolType::ZoomTool, "zoom_in");
            break;
        case ToolType::PanTool:
            orbitAs(ToolType::PanTool, "pan_tool");
            break;
        default:
            break;
        }
        m_CurrentToolState = state.toolState;
    }
    ValidateOk();
}

void ARModelAlignSideBarController::OnARStateChanged(const UIARStateData& ar) {
    const ARToolStateData& tools = ar.arToolStateData;
    if (m_CachedARToolStateData != tools) {
        const bool on = m_ToolbarsEnabled;
        m_Buttons.select->SetInteractable(on && tools.selectionEnabled);
        m_Buttons.orbit->SetInteractable(on && tools.navigationEnabled);
        m_Buttons.lookAround->SetInteractable(on && tools.navigationEnabled);
        m_Buttons.ok->SetInteractable(on && tools.okEnabled);
        m_Buttons.ok->SetSelected(on && tools.okEnabled);
        m_Buttons.back->SetInteractable(on && tools.previousStepEnabled);
        m_CachedARToolStateData = tools;
    }
    // Comes after the block above so that the flow's check, where there is one, has the last word:
    // with okEnabled true and a failing check, OK ends up disabled.
    ValidateOk();
}

void ARModelAlignSideBarController::ValidateOk() {
    ValidateOkButton(m_Buttons.ok.Get(), m_ToolbarsEnabled);
}

void ARModelAlignSideBarController::OnSelect() {
    ToolState tools = UIStateManager::current().stateData().toolState;
    // A tap on the highlighted button puts the tool down instead of choosing it again.
    tools.activeTool = m_Buttons.select->selected() ? ToolType::None : ToolType::SelectTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

void ARModelAlignSideBarController::OnLookAround() {
    ToolState tools = UIStateManager::current().stateData().toolState;
    tools.activeTool = m_Buttons.lookAround->selected() ? ToolType::None : ToolType::OrbitTool;
    tools.orbitType = OrbitType::WorldOrbit;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

void ARModelAlignSideBarController::OnOrbit() {
    // The tool state is read before the chooser closes.
    ToolState tools = UIStateManager::current().stateData().toolState;
    CloseOrbitChooser();
    if (m_Buttons.orbit->selected()) {
        tools.activeTool = ToolType::None;
    } else {
        // After a pan, for example, the remembered type is PanTool, so a tap while select is
        // active goes back to panning. Before orbit, zoom or pan has been shown on the button it
        // is None, and the tap starts a plain orbit.
        tools.activeTool = m_CurrentOrbitButtonType == ToolType::None ? ToolType::OrbitTool : m_CurrentOrbitButtonType;
        tools.orbitType = OrbitType::OrbitAtPoint;
    }
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

} // namespace Quarn
