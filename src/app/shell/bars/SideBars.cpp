/*
 * Builds the two side bars and the orbit picker and runs their buttons. A click handler does not
 * light a button itself: it dispatches new state, and the store subscriptions light the button
 * that matches. The buttons' selected flags thus show the last state drawn, and handlers read them
 * to tell switching on from switching off. OnSelect and OnMeasure first switch all tools off, so
 * they read the old values before that. The left bar's controller only enables or disables
 * buttons.
 */
#include "app/shell/bars/SideBars.h"

#include "app/shell/bars/GlobalToolSelector.h"
#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/help/HelpDialogController.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/SunStudyTexts.h"
#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"

namespace Quarn {
namespace {

using namespace Ui;

/// Calls the handler unless help mode explains the button instead.
std::function<void()> Helped(HelpModeEntryID entry, std::function<void()> handler) {
    // Both values are captured by copy, since the returned function is kept by the subscription
    // after this call ends.
    return [entry, handler = std::move(handler)] {
        if (!HelpDialogController::SetHelpID(entry))
            handler();
    };
}

// Refers to the store's own record, so the handlers copy it before changing a field.
const ToolState& CurrentTools() {
    return UIStateManager::current().stateData().toolState;
}

} // namespace

RightSideBarController::RightSideBarController(Buttons buttons, std::shared_ptr<SpatialSelector> objectSelector)
    : m_Buttons(std::move(buttons)), m_ObjectSelector(std::move(objectSelector)) {
    m_Subscriptions += m_Buttons.select->buttonClicked.Subscribe([this] { OnSelect(); });
    m_Subscriptions +=
        m_Buttons.lookAround->buttonClicked.Subscribe(Helped(HelpModeEntryID::LookAround, [this] { OnLookAround(); }));
    m_Subscriptions +=
        m_Buttons.orbit->buttonClicked.Subscribe(Helped(HelpModeEntryID::OrbitSelect, [this] { OnOrbit(); }));
    m_Subscriptions += m_Buttons.orbit->buttonLongPressed.Subscribe([this] { OnOrbitHeld(); });
    m_Subscriptions +=
        m_Buttons.sunStudy->buttonClicked.Subscribe(Helped(HelpModeEntryID::SunStudyDial, [this] { OnSunStudy(); }));
    m_Subscriptions +=
        m_Buttons.measure->buttonClicked.Subscribe(Helped(HelpModeEntryID::MeasureTool, [this] { OnMeasure(); }));
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& tools) {
        // Other external tools raise the same event, so records with unchanged measure settings
        // are skipped.
        if (m_CachedMeasureToolStateData == tools.measureToolStateData)
            return;
        m_CachedMeasureToolStateData = tools.measureToolStateData;
        m_Buttons.measure->SetSelected(tools.measureToolStateData.toolState);
    });
}

void RightSideBarController::OnStateChanged(const UIStateData& state) {
    // Handled ahead of the tool check below, which returns early and would otherwise skip a change
    // of this flag alone.
    if (m_ToolbarsEnabled != state.toolbarsEnabled) {
        m_ToolbarsEnabled = state.toolbarsEnabled;
        for (ToolButton* button : {m_Buttons.orbit.Get(), m_Buttons.lookAround.Get(), m_Buttons.select.Get(),
                                   m_Buttons.sunStudy.Get(), m_Buttons.measure.Get()})
            button->SetInteractable(state.toolbarsEnabled);
    }
    if (m_CachedToolState == state.toolState)
        return;
    m_CachedToolState = state.toolState;
    // All three are cleared first so that one at most is lit afterwards; a tool with no case here,
    // such as SunstudyTool, leaves them all off.
    m_Buttons.orbit->SetSelected(false);
    m_Buttons.lookAround->SetSelected(false);
    m_Buttons.select->SetSelected(false);
    const ToolState& tools = state.toolState;
    switch (tools.activeTool) {
    case ToolType::SelectTool:
        m_Buttons.select->SetSelected(true);
        break;
    case ToolType::OrbitTool:
        // Both buttons use OrbitTool, and the orbit type decides which is lit.
        if (tools.orbitType == OrbitType::WorldOrbit) {
            m_Buttons.lookAround->SetSelected(true);
        } else if (tools.orbitType == OrbitType::OrbitAtPoint) {
            m_CurrentOrbitButtonType = ToolType::OrbitTool;
            m_Buttons.orbit->SetSelected(true);
            m_Buttons.orbit->SetIcon("3d_rotation");
        }
        break;
    case ToolType::ZoomTool:
    case ToolType::PanTool:
        // The orbit button stands for three tools and remembers the last one. After PanTool it
        // shows "pan_tool", and OnOrbit starts panning again.
        m_CurrentOrbitButtonType = tools.activeTool;
        m_Buttons.orbit->SetSelected(true);
        m_Buttons.orbit->SetIcon(tools.activeTool == ToolType::ZoomTool ? "zoom_in" : "pan_tool");
        break;
    default:
        break;
    }
}

void RightSideBarController::OnSelect() {
    if (UIStateManager::current().stateData().activeDialog == DialogType::OrbitSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    // Read before DisableAllTools, which clears the active tool and can so unselect the button;
    // read later, a second click might not switch the tool off.
    const bool wasSelected = m_Buttons.select->selected();
    ToolState tools = CurrentTools();
    GlobalToolSelector::DisableAllTools();
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, m_ObjectSelector);
    tools.activeTool = wasSelected ? ToolType::None : ToolType::SelectTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    // The BimInfo sub-dialog opens and closes together with the tool.
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, wasSelected ? DialogType::None : DialogType::BimInfo);
}

void RightSideBarController::OnLookAround() {
    // The open sub-dialog came with the select tool, which this click replaces, so it is closed
    // with it.
    if (m_Buttons.select->selected())
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
    if (UIStateManager::current().stateData().activeDialog == DialogType::OrbitSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    ToolState tools = CurrentTools();
    // A second click turns the tool off. The orbit type is set either way, as WorldOrbit is what
    // tells this button from the orbit button in OnStateChanged.
    tools.activeTool = m_Buttons.lookAround->selected() ? ToolType::None : ToolType::OrbitTool;
    tools.orbitType = OrbitType::WorldOrbit;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

void RightSideBarController::OnOrbit() {
    if (m_Buttons.select->selected())
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
    if (UIStateManager::current().stateData().activeDialog == DialogType::OrbitSelect)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    ToolState tools = CurrentTools();
    if (m_Buttons.orbit->selected()) {
        tools.activeTool = ToolType::None;
    } else {
        // ToolType::None means no member of the family has been used yet, and orbiting is the
        // default. After zooming, a click off and another on dispatch None and then ZoomTool.
        tools.activeTool = m_CurrentOrbitButtonType == ToolType::None ? ToolType::OrbitTool : m_CurrentOrbitButtonType;
        tools.orbitType = OrbitType::OrbitAtPoint;
    }
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
}

// A long press only offers the picker and leaves the active tool as it is.
void RightSideBarController::OnOrbitHeld() {
    if (m_Buttons.select->selected())
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::OrbitSelect);
}

void RightSideBarController::OnSunStudy() {
    const UIStateData& state = UIStateManager::current().stateData();
    if (state.activeDialog == DialogType::OrbitSelect || state.activeDialog == DialogType::AnnotationTool)
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    if (m_Buttons.select->selected())
        Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::None);
    Dispatcher::Dispatch(ActionTypes::SetSunStudyMode, false);
    Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, ToolbarType::TimeOfDayYearDial);
    // Copied after the dispatches above, so the record sent back contains any change they made to
    // it.
    ToolState tools = CurrentTools();
    tools.activeTool = ToolType::SunstudyTool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, tools);
    const UIStateManager& store = UIStateManager::current();
    // The message takes the year from the clock service in UTC, not from the device's time zone;
    // around New Year the two can differ.
    const int year = store.Services().time->UtcNow().ToCivil().year;
    Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                         SunStudyTexts::GetTimeStatusMessage(store.stateData().sunStudyData, year));
}

void RightSideBarController::OnMeasure() {
    // A copy, not a reference: DisableAllTools clears toolState in the store, and the test below
    // must see the value from before the click.
    const MeasureToolStateData measure = UIStateManager::current().externalToolStateData().measureToolStateData;
    GlobalToolSelector::DisableAllTools();
    if (measure.toolState) {
        Dispatcher::Dispatch(ActionTypes::ClearStatus, "");
        return;
    }
    // The message follows DisableAllTools, which clears the status and would wipe it.
    Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                         StatusMessageData{.type = StatusMessageType::Instruction,
                                           .text = "Tap anywhere on the model to place a measurement point."});
    MeasureToolStateData on = measure;
    on.toolState = true;
    Dispatcher::Dispatch(ActionTypes::SetMeasureToolOptions, on);
    Dispatcher::Dispatch(ActionTypes::SetObjectPicker, m_ObjectSelector);
}

LeftSideBarController::LeftSideBarController(ShellLayout& shell) : m_Shell(shell) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
}

void LeftSideBarController::OnStateChanged(const UIStateData& state) {
    // Applied on every record: a button may have been put into its slot since the last one.
    const SettingsToolStateData& allowed = state.settingsToolStateData;
    const auto enable = [&](ButtonSlot slot, bool usable) {
        // An empty slot or a widget without a Button is passed over.
        Widget* widget = m_Shell ? m_Shell->FindButton(slot) : nullptr;
        if (Button* button = widget ? widget->Owner().Find<Button>() : nullptr)
            button->SetInteractable(state.toolbarsEnabled && usable);
    };
    enable(ButtonSlot::Filters, allowed.bimFilterEnabled);
    enable(ButtonSlot::SceneOptions, allowed.sceneOptionEnabled);
    enable(ButtonSlot::SunStudy, allowed.sunStudyEnabled);
}

// The returned handles are the picker's three choices; nothing in this function subscribes to
// their clicks, so the caller has to connect them.
OrbitChoices BuildSideBars(ShellLayout& shell, std::shared_ptr<SpatialSelector> objectSelector) {
    const auto tool = [&](ButtonSlot slot, const char* name, const char* icon) {
        return Handle<ToolButton>(shell.AddButton(slot, BarButton(name, icon)).Owner().Get<ToolButton>());
    };
    RightSideBarController::Buttons buttons{.orbit = tool(ButtonSlot::Orbit, "Orbit", "3d_rotation"),
                                            .lookAround = tool(ButtonSlot::LookAround, "Look Around", "360"),
                                            .select = tool(ButtonSlot::Select, "Select", "ads_click"),
                                            .sunStudy = tool(ButtonSlot::SunDial, "Sun Study", "wb_sunny"),
                                            .measure = tool(ButtonSlot::Measure, "Measure", "straighten")};
    shell.GetBar(ShellBar::Right).Owner().Add<RightSideBarController>(buttons, std::move(objectSelector));
    shell.GetBar(ShellBar::Left).Owner().Add<LeftSideBarController>(shell);

    // The orbit button's family, which a long press on it offers.
    Widget& picker =
        shell.AddDialog(DialogType::OrbitSelect, DialogPlace::BesideRightBar,
                        Panel("Orbit Select", {MenuItem("Orbit Choice", "Orbit", "3d_rotation").With<ToolButton>(),
                                               MenuItem("Pan Choice", "Pan", "pan_tool").With<ToolButton>(),
                                               MenuItem("Zoom Choice", "Zoom", "zoom_in").With<ToolButton>()})
                            .Width(200));

    // These three get their slots but are not passed to RightSideBarController, so its enabling
    // and its click handlers do not cover them.
    tool(ButtonSlot::Home, "Home", "home");
    tool(ButtonSlot::Focus, "Focus", "center_focus_strong");
    tool(ButtonSlot::Gizmo, "Gizmo", "view_in_ar");
    const auto choice = [&](const char* name) {
        // Found by the names given above; the result is not checked, so an item renamed there must
        // be renamed here too.
        return Handle<ToolButton>(picker.Find(name)->Owner().Get<ToolButton>());
    };
    return {.orbit = choice("Orbit Choice"), .pan = choice("Pan Choice"), .zoom = choice("Zoom Choice")};
}

} // namespace Quarn
