/*
 * Moves the view between the fly camera and the walker, following the walk state in the store.
 * Init starts placement, OnUpdate keeps the marker under the pointer, and a tap stores the
 * destination and triggers the glide. OnWalkStart then activates the walker, and the ChangePos
 * routine puts it down over two frames. OnQuitWalkMode undoes all this and gives the view back to
 * the rig. The flags carry progress between these calls, so the order in which they are set and
 * cleared matters.
 */
#include "navigation/walk/WalkModeSwitcher.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/WidgetSystem.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/WalkJoystick.h"
#include "navigation/walk/WalkModeInstruction.h"

namespace Quarn {

WalkModeSwitcher::WalkModeSwitcher(FreeFlyCamera& rig, UITeleportController& teleport, FirstPersonController& walker,
                                   SceneObject& marker, Settings settings)
    : m_FreeFlyCamera(&rig),
      m_Teleport(&teleport),
      m_Walker(&walker),
      m_Marker(&marker),
      m_Settings(std::move(settings)),
      m_WalkModeAction(GetScene().System<Input>().Actions().Find("Walk/Walk Mode Action")),
      m_PlaceJoystickAction(GetScene().System<Input>().Actions().Find("Walk/Place Joystick Action")) {
    walker.Owner().SetActive(false);
    marker.SetActive(false);
    InputActionAsset& actions = GetScene().System<Input>().Actions();
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        m_State = state;
        CheckJoystickAvailable();
    });
    // The measure tool is reported apart from the UI state, so its flag is kept separately and the
    // joystick check is repeated here.
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe([this](const ExternalToolStateData& tools) {
        m_MeasureToolOn = tools.measureToolStateData.toolState;
        CheckJoystickAvailable();
    });
    m_Subscriptions +=
        UIStateManager::walkStateChanged.Subscribe([this](const UIWalkStateData& walk) { OnWalkStateChanged(walk); });
    // The marker follows the pointer before the tap is handled, so that the tap reads where it is now.
    m_Subscriptions += m_WalkModeAction.performed.Subscribe([this](const ActionContext&) { OnWalkModeAction(); });
    m_Subscriptions += actions.Find("Walk/Switch Mode Action").performed.Subscribe([this](const ActionContext&) {
        OnSwitchModeAction();
    });
    m_Subscriptions +=
        m_PlaceJoystickAction.performed.Subscribe([this](const ActionContext&) { OnPlaceJoystickAction(); });
}

WalkModeSwitcher::~WalkModeSwitcher() = default;

FirstPersonController& WalkModeSwitcher::Walker() const {
    return *m_Walker;
}

// The previous state is read before it is overwritten, because only a change from enabled to
// disabled cancels the walk. A first report with walking off therefore cancels nothing. The
// instruction is taken and initialized once, and later reports leave it alone.
void WalkModeSwitcher::OnWalkStateChanged(const UIWalkStateData& walk) {
    const bool wasEnabled = m_Walk && m_Walk->walkEnabled;
    m_Walk = walk;
    if (walk.walkEnabled && !m_WalkModeInstruction) {
        if (auto instruction = std::dynamic_pointer_cast<WalkModeInstruction>(walk.instruction)) {
            m_WalkModeInstruction = instruction;
            instruction->Initialize(*this);
        }
    }
    // Only a flag is set here, so that the cancel runs in the next OnUpdate and not inside the
    // store's notification.
    if (wasEnabled && !walk.walkEnabled)
        m_CancelWalkMode = true;
}

void WalkModeSwitcher::OnUpdate() {
    if (m_CancelWalkMode) {
        // Cleared before Cancel runs, so that a request raised during that call is kept for the
        // next update.
        m_CancelWalkMode = false;
        if (m_WalkModeInstruction)
            m_WalkModeInstruction->Cancel();
    }
    if (m_IsPlacementMode && m_Teleport && m_Marker) {
        const std::optional<Vec3> target = m_Teleport->GetTeleportTarget(GetScene().System<Input>().PointerPosition());
        m_Marker->SetActive(target.has_value());
        if (target)
            m_Marker->SetPosition(*target);
    }
}

void WalkModeSwitcher::OnWalkModeAction() {
    // Only the tap that chooses the start counts, and only on the model.
    if (!m_IsPlacementMode || !m_Walk || !m_Walk->walkEnabled || !m_Teleport || !m_Settings.isPointerOverScene())
        return;
    const Vec2 pointer = GetScene().System<Input>().PointerPosition();
    const std::optional<Vec3> target = m_Teleport->GetTeleportTarget(pointer);
    if (!target)
        return;
    // Kept for ChangePos, which adds the offset: a tap at (7, 0, 7) with the default offset (0, 1,
    // 0) puts the walker at (7, 1, 7). ResetCamPos returns to this same point.
    m_Destination = *target;
    if (m_Marker)
        m_Marker->SetActive(false);
    // Placement ends before the glide starts, so OnUpdate no longer shows the marker and a second
    // tap on the way is ignored.
    m_IsPlacementMode = false;
    m_Teleport->TriggerTeleport(pointer);
}

void WalkModeSwitcher::OnSwitchModeAction() {
    if (!m_Walk)
        return;
    // A copy of the whole navigation state, so that the dispatch changes the mode and keeps the
    // other fields.
    NavigationState state = m_State.navigationState;
    state.navigationMode = m_Walk->walkEnabled ? NavigationMode::Fly : NavigationMode::Walk;
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
    Dispatcher::Dispatch(ActionTypes::EnableWalk, !m_Walk->walkEnabled);
}

void WalkModeSwitcher::OnPlaceJoystickAction() {
    // A finger this close to an edge would leave no room to push the stick that way.
    constexpr float k_EdgeClearance = 90;
    Input& input = GetScene().System<Input>();
    const std::optional<TouchId> finger = input.Devices().FirstFinger();
    // A finger on a button presses the button; only one on the model walks.
    if (!m_Walk || !m_Settings.joystick || !finger || !m_Settings.isPressOnScene())
        return;
    // A scale of zero or less counts as 1. At a scale of 1.5 the clearance is 135 pixels.
    const float scale = m_State.display.scaleFactor > 0 ? m_State.display.scaleFactor : 1.0f;
    const Rect safe = GetScene().System<WidgetSystem>().SafeArea();
    // With a safe area of 1920 by 1080 and a scale of 1, x must lie between 90 and 1830 and y
    // between 90 and 990.
    const Rect inner{safe.min + Vec2(k_EdgeClearance * scale), safe.max - Vec2(k_EdgeClearance * scale)};
    const Vec2 point = input.PointerPosition();
    if (inner.Contains(point))
        m_Settings.joystick->Place(*finger, point);
}

void WalkModeSwitcher::Init() {
    GetScene().System<Input>().Actions().SetMapEnabled("Walk", true);
    if (m_Walk && m_Walk->walkEnabled) {
        m_IsPlacementMode = true;
    } else {
        m_IsPlacementMode = false;
        ActivateFlyMode(true);
    }
    // Set after ActivateFlyMode, which clears it. While it holds, quitting leaves the rig where it
    // is.
    m_IsInit = true;
    SetPlaceJoystickEnabled(false);
}

void WalkModeSwitcher::OnWalkStart() {
    ActivateWalkMode(false);
    // From here on CheckJoystickAvailable has an effect. ChangePos calls it a frame later, when
    // this is already set.
    m_IsActivated = true;
    RestartRoutine(m_CloseStatus, WaitCloseStatusDialog());
}

void WalkModeSwitcher::OnQuitWalkMode() {
    if (m_Settings.joystick)
        m_Settings.joystick->Release();
    m_IsPlacementMode = false;
    if (m_Marker)
        m_Marker->SetActive(false);
    // Quitting before the walker was activated keeps the rig's own view; quitting after a walk
    // moves the rig to where the walker stood.
    ActivateFlyMode(!m_IsInit);
    // Otherwise the pending routine could clear a status that was set after the walk.
    m_CloseStatus.Stop();
    m_IsActivated = false;
}

// Puts the walker back at the last destination with a new offset, which also stays in force for
// later placements. Calls that come before ChangePos has finished are ignored.
void WalkModeSwitcher::ResetCamPos(const Vec3& offset) {
    if (m_IsResetingPosition)
        return;
    m_Settings.offset = offset;
    m_IsResetingPosition = true;
    ActivateFlyMode(false);
    if (m_FreeFlyCamera)
        m_FreeFlyCamera->ResetDesiredPosition();
    ActivateWalkMode(true);
    // ActivateFlyMode has just turned this action map off, so it must be turned on again.
    GetScene().System<Input>().Actions().SetMapEnabled("Walk", true);
}

void WalkModeSwitcher::ActivateFlyMode(bool moveCamera) {
    FirstPersonController& walker = *m_Walker;
    const Vec3 position = walker.Owner().Position();
    // Taken from the walker's camera, not its body, so that the rig continues with the view the
    // user had.
    const Quat rotation = walker.GetCamera().Owner().Rotation();
    walker.Owner().SetActive(false);
    if (m_FreeFlyCamera) {
        Camera& camera = m_FreeFlyCamera->camera();
        camera.SetEnabled(true);
        camera.backdrop = Backdrop::Sky;
        if (moveCamera) {
            Dispatcher::Dispatch(ActionTypes::Teleport, position);
            m_FreeFlyCamera->SetRotation(rotation);
            m_FreeFlyCamera->UpdateSphericalMovement(true);
            m_FreeFlyCamera->ForceStop();
        }
    }
    GetScene().System<Input>().Actions().SetMapEnabled("Walk", false);
    m_IsInit = false;
}

void WalkModeSwitcher::ActivateWalkMode(bool isReset) {
    // The flag is false while ChangePos is under way, so a second ordinary call does not restart
    // it. A reset goes ahead regardless.
    if (m_HasFinishPlacement || isReset) {
        m_Walker->Owner().SetActive(true);
        m_HasFinishPlacement = false;
        RestartRoutine(m_Positioning, ChangePos());
        if (m_FreeFlyCamera)
            m_FreeFlyCamera->camera().SetEnabled(false);
    }
    m_IsInit = false;
    SetPlaceJoystickEnabled(false);
}

Routine WalkModeSwitcher::ChangePos() {
    FirstPersonController& walker = *m_Walker;
    // The collider stays off during the jump and for one frame after it.
    walker.SetColliderEnabled(false);
    walker.Owner().SetPosition(m_Destination + m_Settings.offset);
    walker.SetCameraRotation(FromEuler(m_Settings.rotationOffset));
    co_await NextFrame{};
    // The walker may have been destroyed during the wait, which would leave the local reference
    // dangling, so the handle is tested first.
    if (!m_Walker)
        co_return;
    walker.SetColliderEnabled(true);
    m_HasFinishPlacement = true;
    m_IsResetingPosition = false;
    SetPlaceJoystickEnabled(true);
    // Help mode, a dialog or a tool may have come on while the walker was being put down.
    CheckJoystickAvailable();
    walker.SetInitialHeight();
}

Routine WalkModeSwitcher::WaitCloseStatusDialog() {
    co_await Seconds{10};
    Dispatcher::Dispatch(ActionTypes::ClearStatus);
    Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
}

void WalkModeSwitcher::SetPlaceJoystickEnabled(bool enabled) {
    m_PlaceJoystickAction.SetEnabled(enabled);
}

void WalkModeSwitcher::CheckJoystickAvailable() {
    // Before the walk has started the place action must stay off, whatever the dialogs do.
    if (!m_IsActivated)
        return;
    // GizmoMode is the one dialog that leaves the stick usable; a sub-dialog, help mode, the
    // measure tool or the sun study tool still blocks it.
    const bool blocked = (m_State.activeDialog != DialogType::None && m_State.activeDialog != DialogType::GizmoMode) ||
                         m_State.activeSubDialog != DialogType::None || m_State.dialogMode == DialogMode::Help ||
                         m_MeasureToolOn || m_State.toolState.activeTool == ToolType::SunstudyTool;
    SetPlaceJoystickEnabled(!blocked);
}

} // namespace Quarn
