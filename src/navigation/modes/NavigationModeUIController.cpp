/*
 * Turns clicks on the mode buttons into ordered runs of store actions, and keeps the buttons in
 * step with what the store announces. A click sends a changed copy of the navigation record; the
 * new mode comes back through OnStateChanged, which replaces m_State and updates the icon,
 * selection and layout. Entering Orbit or VR clears up after the old mode, swaps the scenes and
 * resets the settings tool. Walk loads no scene of its own, and the AR button only opens a dialog.
 */
#include "navigation/modes/NavigationModeUIController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/state/UIStateManager.h"
#include "app/state/records/MeasureToolStateData.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <fmt/ranges.h>

namespace Quarn {

namespace {

// Fly has no icon and yields null, on which ShowModeIcon leaves the present icon alone.
const char* IconOf(NavigationMode mode) {
    switch (mode) {
    case NavigationMode::Orbit:
        return "3d_rotation";
    case NavigationMode::Walk:
        return "directions_walk";
    case NavigationMode::AR:
        return "view_in_ar";
    case NavigationMode::VR:
        return "vrpano";
    case NavigationMode::Fly:
        break;
    }
    return nullptr;
}

void Send(ActionTypes type, ActionData data = {}) {
    Dispatcher::Dispatch(type, std::move(data));
}

} // namespace

NavigationModeUIController::NavigationModeUIController(Controls controls) : m_Controls(std::move(controls)) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions +=
        UIStateManager::walkStateChanged.Subscribe([this](const UIWalkStateData& walk) { OnWalkStateChanged(walk); });
    // A missing button is skipped. The inner handler copies the member pointer, since wire's
    // parameters are gone by the time a click comes.
    const auto wire = [this](const Handle<ToolButton>& button, void (NavigationModeUIController::*handler)()) {
        if (button)
            m_Subscriptions += button->buttonClicked.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire(m_Controls.navigationButton, &NavigationModeUIController::OnNavigationButtonClicked);
    wire(m_Controls.orbitButton, &NavigationModeUIController::OnOrbitButtonClicked);
    wire(m_Controls.walkButton, &NavigationModeUIController::OnWalkButtonClicked);
    wire(m_Controls.arButton, &NavigationModeUIController::OnARButtonClicked);
    wire(m_Controls.vrButton, &NavigationModeUIController::OnVRButtonClicked);
}

std::string NavigationModeUIController::SceneOf(NavigationMode mode) const {
    return m_State.navigationState.ScenePathOf(mode);
}

// Also run by OnWalkButtonClicked to leave AR. The buttons come first because ActivateVRMode turns
// off the walk and VR buttons; CheckDeviceCapability gives the VR button back only if the device
// has the capability.
void NavigationModeUIController::OnOrbitButtonClicked() {
    if (m_Controls.walkButton)
        m_Controls.walkButton->SetInteractable(true);
    CheckDeviceCapability();

    // Read before any action goes out: an announcement may replace m_State in between, and the
    // unload below needs the scene of the mode being left.
    const NavigationMode current = m_State.navigationState.navigationMode;
    Send(ActionTypes::ShowModel, true);
    Send(ActionTypes::EnableAR, false);
    Send(ActionTypes::EnableVR, false);
    Send(ActionTypes::ClearStatus);
    Send(ActionTypes::SetStatusInstructionMode, false);
    // Walking keeps its scene, and the camera stays where the walk left it.
    if (current != NavigationMode::Walk) {
        Send(ActionTypes::UnloadScene, SceneOf(current));
        Send(ActionTypes::ResetHomeView);
    }
    Send(ActionTypes::CloseAllDialogs);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::OrbitSidebar);
    Send(ActionTypes::SetTheme, "Default");
    Send(ActionTypes::DisableWalk);
    // Copied only now because the whole record is sent: an earlier copy could put back values that
    // the actions above changed.
    NavigationState state = m_State.navigationState;
    state.navigationMode = NavigationMode::Orbit;
    state.EnableAllNavigation(true);
    state.showScaleReference = false;
    Send(ActionTypes::SetNavigationState, state);
    Send(ActionTypes::LoadScene, SceneOf(NavigationMode::Orbit));
    Send(ActionTypes::SetSettingsToolState, SettingsToolStateData::defaultData());
}

void NavigationModeUIController::OnWalkButtonClicked() {
    // Walk unloads nothing itself, so leaving AR goes through Orbit, which unloads the AR scene
    // and loads the one to walk in.
    if (m_State.navigationState.navigationMode == NavigationMode::AR)
        OnOrbitButtonClicked();
    NavigationState state = m_State.navigationState;
    state.navigationMode = NavigationMode::Walk;
    state.gizmoEnabled = true;
    Send(ActionTypes::SetNavigationState, state);
    Send(ActionTypes::CloseAllDialogs);
    Send(ActionTypes::EnableWalk, true);
    // The local copy keeps the instruction alive during Next, even if a walk announcement replaces
    // m_WalkInstruction meanwhile.
    if (const auto instruction = m_WalkInstruction)
        instruction->Next();
}

// The navigation record and the scenes are left alone here; the AR icon appears because
// OnStateChanged sees the card dialog become active.
void NavigationModeUIController::OnARButtonClicked() {
    Send(ActionTypes::OpenDialog, DialogType::ARCardSelection);
    Send(ActionTypes::EnableVR, false);
}

void NavigationModeUIController::OnVRButtonClicked() {
    const std::optional<XRRuntimeInfo> runtime = queryXRRuntime();
    if (runtime) {
        Log::Info("OPENXR API detected Capabilities: {}, {}, {}, {}, {}", runtime->runtimeName, runtime->apiVersion,
                  runtime->pluginVersion, runtime->runtimeVersion, fmt::join(runtime->enabledExtensions, ","));
        ActivateVRMode();
        return;
    }
    // VR is not entered until the receiver runs the callback. That may be after this controller is
    // gone, so the callback tests its handle before using it.
    badVRConfigurationEvent.Raise(false, [this, alive = Handle<NavigationModeUIController>(this)] {
        if (alive)
            RestartRoutine(m_VRSoon, ActivateVRModeSoon());
    });
}

Routine NavigationModeUIController::ActivateVRModeSoon() {
    co_await Seconds{1};
    ActivateVRMode();
}

// Reached at once when a runtime is found, or one second after the callback when there is none. It
// runs much like OnOrbitButtonClicked, but does not reset the home view and also sends fresh
// measure options.
void NavigationModeUIController::ActivateVRMode() {
    for (const Handle<ToolButton>& button : {m_Controls.walkButton, m_Controls.vrButton}) {
        if (button)
            button->SetInteractable(false);
    }
    const NavigationMode current = m_State.navigationState.navigationMode;
    Send(ActionTypes::EnableAR, false);
    Send(ActionTypes::ClearStatus);
    Send(ActionTypes::SetStatusInstructionMode, false);
    if (current != NavigationMode::Walk)
        Send(ActionTypes::UnloadScene, SceneOf(current));
    Send(ActionTypes::CloseAllDialogs);
    Send(ActionTypes::SetActiveToolbar, ToolbarType::VRSidebar);
    Send(ActionTypes::SetTheme, "VROpaque");
    Send(ActionTypes::DisableWalk);
    Send(ActionTypes::EnableVR, true);
    NavigationState state = m_State.navigationState;
    state.navigationMode = NavigationMode::VR;
    state.EnableAllNavigation(true);
    // Comes after EnableAllNavigation, so the gizmo ends up off whatever that call sets.
    state.gizmoEnabled = false;
    state.showScaleReference = false;
    Send(ActionTypes::SetNavigationState, state);
    Send(ActionTypes::LoadScene, SceneOf(NavigationMode::VR));
    Send(ActionTypes::SetSettingsToolState, SettingsToolStateData::defaultData());
    Send(ActionTypes::SetMeasureToolOptions, MeasureToolStateData{});
}

void NavigationModeUIController::OnNavigationButtonClicked() {
    Send(ActionTypes::OpenSubDialog, DialogType::None);
    // By the store's record, not by the fan: the fan may have closed while the record still names it.
    Send(ActionTypes::OpenDialog,
         m_State.activeDialog == DialogType::NavigationMode ? DialogType::None : DialogType::NavigationMode);
}

void NavigationModeUIController::CheckDeviceCapability() {
    const DeviceCapability capability = m_State.deviceCapability;
    if (m_Controls.arButton)
        m_Controls.arButton->SetInteractable(HasFlag(capability, DeviceCapability::ARCapability));
    if (m_Controls.vrButton)
        m_Controls.vrButton->SetInteractable(HasFlag(capability, DeviceCapability::VRCapability));
}

void NavigationModeUIController::ShowModeIcon(NavigationMode mode) {
    if (const char* icon = IconOf(mode); icon && m_Controls.navigationButton)
        m_Controls.navigationButton->SetIcon(icon);
}

void NavigationModeUIController::Arrange(DisplayType display) {
    if (m_Arrangement == display)
        return;
    // Remembered even if the parent turns out to be missing, so the move is not tried again until
    // the display type changes. The field starts empty, which lets the first announcement through
    // the check above.
    m_Arrangement = display;
    const Handle<SceneObject>& parent =
        display == DisplayType::Phone ? m_Controls.linearLayoutParent : m_Controls.radialLayoutParent;
    if (!parent)
        return;
    for (const Handle<ToolButton>& button :
         {m_Controls.orbitButton, m_Controls.walkButton, m_Controls.arButton, m_Controls.vrButton}) {
        if (button) {
            button->Owner().SetParent(parent.Get());
            button->Owner().SetLocalScale(Vec3(1));
        }
    }
}

void NavigationModeUIController::OnStateChanged(const UIStateData& state) {
    // Must come first: CheckDeviceCapability reads the capability from m_State, not from the
    // argument.
    m_State = state;
    Arrange(state.display.displayType);
    const Handle<ToolButton>& navigation = m_Controls.navigationButton;
    // Update stands before the button test so that the dialog is noted even without a button.
    if (m_ActiveDialog.Update(state.activeDialog) && navigation) {
        if (state.activeDialog == DialogType::ARCardSelection) {
            ShowModeIcon(NavigationMode::AR);
            navigation->SetSelected(true);
        } else {
            const bool selected = state.activeDialog == DialogType::NavigationMode;
            // Going from the AR cards to no dialog turns selected from true to false, which brings
            // back the current mode's icon.
            if (navigation->selected() != selected)
                ShowModeIcon(state.navigationState.navigationMode);
            navigation->SetSelected(selected);
        }
    }
    if (m_DeviceCapability.Update(state.deviceCapability))
        CheckDeviceCapability();
    if (m_ToolbarsEnabled.Update(state.toolbarsEnabled) && navigation)
        navigation->SetInteractable(state.toolbarsEnabled);
    // Comes last, so the mode decides the icon when dialog and mode change in one announcement.
    if (m_NavigationMode.Update(state.navigationState.navigationMode))
        ShowModeIcon(state.navigationState.navigationMode);
}

void NavigationModeUIController::OnWalkStateChanged(const UIWalkStateData& walk) {
    // Stored before the early return, so OnWalkButtonClicked has the latest instruction even
    // without a walk button.
    m_WalkInstruction = walk.instruction;
    if (!m_Walk.Update(walk) || !m_Controls.walkButton)
        return;
    m_Controls.walkButton->SetSelected(walk.walkEnabled);
    m_Controls.walkButton->SetInteractable(!walk.walkEnabled);
}

} // namespace Quarn
