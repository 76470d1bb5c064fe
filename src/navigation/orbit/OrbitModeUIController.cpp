/*
 * Input actions reach the handlers wired in WireActions, which filter out late input, presses on
 * controls and moves of an inactive tool, and end in Zoom, Pan or Orbit on the camera rig. Tool
 * changes are dispatched to the store and come back through OnStateChanged as m_ToolState, so no
 * input handler writes that copy itself. Quick tools and modifier keys both borrow a tool and
 * share m_PreviousToolType to give it back. OnUpdate flies the rig, resets the frame's deltas and
 * counts the frames by which CheckTreatInput thins late input.
 */
#include "navigation/orbit/OrbitModeUIController.h"

#include "app/shell/buttons/ToolButton.h"
#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Picture.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/gestures/GestureInteraction.h"
#include "navigation/teleport/BezierCurve.h"
#include "navigation/teleport/UITeleportController.h"

namespace Quarn {

namespace {

constexpr float k_HomePitch = 20;
constexpr float k_HomePercentOfView = 0.75f;
/// The share of a two-finger drag's movement that pans.
constexpr float k_DragPanScale = 0.1f;
constexpr float k_GestureEndSeconds = 0.2f;

/// The tools that a modifier key hands back when it is released.
bool IsReturnableTool(ToolType tool) {
    return tool == ToolType::SelectTool || tool == ToolType::OrbitTool || tool == ToolType::ClippingTool;
}

} // namespace

OrbitModeUIController::PointerRouting OrbitModeUIController::PointerRouting::Catcher() {
    return {[] { return !OrphanUIController::isTouchBlockedByUI(); },
            [] { return !OrphanUIController::isPointBlockedByUI(); }};
}

OrbitModeUIController::OrbitModeUIController(FreeFlyCamera& camera, UITeleportController* teleportController,
                                             Controls controls, PointerRouting routing,
                                             UINavigationControllerSettings settings)
    : m_Camera(camera),
      m_TeleportController(teleportController),
      m_Controls(std::move(controls)),
      m_Routing(std::move(routing)),
      m_Settings(settings),
      m_Actions(GetScene().System<Input>().Actions()) {
    // These callbacks capture this. m_Subscriptions is declared last in the class, so it is
    // destroyed before the members that they use.
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectStateChanged(project); });
    m_Subscriptions += UIStateManager::debugStateChanged.Subscribe(
        [this](const UIDebugStateData& debug) { m_CachedDebugOptions = debug.debugOptionsData; });

    // Records the clicked tool for the first step of QuickTool's hand-back. The tool is captured
    // by value because the callback runs after this call has returned; a missing button is
    // skipped.
    const auto remember = [this](const Handle<ToolButton>& button, ToolType tool) {
        if (button)
            m_Subscriptions += button->buttonClicked.Subscribe([this, tool] { m_PreviousOrbitToolType = tool; });
    };
    if (m_Controls.debugButton)
        m_DefaultColor = m_Controls.debugButton->buttonRound().GetColor();
    remember(m_Controls.orbitButton, ToolType::OrbitTool);
    remember(m_Controls.panButton, ToolType::PanTool);
    remember(m_Controls.zoomButton, ToolType::ZoomTool);
    WireActions();
    MakeMarker();
}

void OrbitModeUIController::MakeMarker() {
    if (m_Controls.pointMesh) {
        m_Marker = m_Controls.pointMesh->Clone(nullptr);
    } else {
        SceneObject& marker = GetScene().Create("Teleport Target");
        // The disc is a child, so the distance scale set on the root multiplies its flat shape: at
        // distance 10 the 0.04 becomes 0.4 and the 0.001 becomes 0.01.
        SceneObject& disc = marker.CreateChild("Disc");
        // Scaled by its distance from the camera, so that it keeps its size on the screen.
        disc.SetLocalScale({0.04f, 0.001f, 0.04f});
        MaterialPtr discMaterial = Material::Create("Unlit/Transparent");
        discMaterial->SetColor("_Color", {0.25f, 0.55f, 1, 0.8f});
        disc.Add<MeshVisual>(Primitives::Cylinder(), std::move(discMaterial));
        MaterialPtr lineMaterial = Material::Create("Line");
        lineMaterial->SetColor("_Color", {0.25f, 0.55f, 1, 1});
        m_Marker = marker;
        marker.Add<BezierCurve>(marker.Add<LineVisual>(std::move(lineMaterial)));
    }
    m_MarkerCurve = m_Marker->Find<BezierCurve>();
    m_Marker->SetActive(false);
}

InputAction& OrbitModeUIController::Action(const char* name) {
    return m_Actions.Find(std::string("Navigation/") + name);
}

void OrbitModeUIController::On(const char* action, void (OrbitModeUIController::*handler)(const ActionContext&)) {
    m_Subscriptions += Action(action).performed.Subscribe(
        [this, handler](const ActionContext& context) { (this->*handler)(context); });
}

void OrbitModeUIController::WireActions() {
    On("Orbit Action", &OrbitModeUIController::OnOrbit);
    On("Pan Action", &OrbitModeUIController::OnPan);
    On("Zoom Action", &OrbitModeUIController::OnZoom);
    On("Pan Gesture Action", &OrbitModeUIController::OnPanGesture);
    On("Zoom Gesture Action", &OrbitModeUIController::OnZoomGesture);
    On("Quick Zoom Action", &OrbitModeUIController::OnQuickZoom);
    On("Quick Pan Action", &OrbitModeUIController::OnQuickPan);
    On("Quick WorldOrbit Action", &OrbitModeUIController::OnQuickWorldOrbit);
    On("Pan Mode Action", &OrbitModeUIController::OnPanMode);
    On("Zoom Mode Action", &OrbitModeUIController::OnZoomMode);
    On("Teleport Action", &OrbitModeUIController::OnTeleport);
    On("TouchTeleport Action", &OrbitModeUIController::OnTeleport);
    On("Click", &OrbitModeUIController::OnClick);
    On("Focus Action", &OrbitModeUIController::OnFocus);
    m_Subscriptions += Action("Pan Gesture Action").started.Subscribe([this](const ActionContext& context) {
        OnPanGestureStarted(context);
    });
    m_Subscriptions += Action("Zoom Gesture Action").started.Subscribe([this](const ActionContext& context) {
        OnZoomGestureStarted(context);
    });
    // OnUpdate and OnNavigationState use this pointer without a null check, so it has to be set
    // before either of them runs.
    m_MovingAction = &Action("Moving Action");
}

// Sorts an event by its age in unscaled seconds: fresh input passes, input past the cutoff is
// dropped, and input between the two limits passes on some frames. With a skip amount of 3,
// counter values 0, 3 and 6 pass while 1, 2, 4 and 5 do not. The amount 0 is handled apart because
// the remainder would divide by it.
bool OrbitModeUIController::CheckTreatInput(double time) const {
    const double age = Time().unscaledNow - time;
    if (age <= m_Settings.inputLagSkipThreshold)
        return true;
    if (age > m_Settings.inputLagCutoffThreshold)
        return false;
    if (m_Settings.inputLagSkipAmount == 0)
        return m_InputSkipper == 0;
    return m_InputSkipper % static_cast<unsigned>(m_Settings.inputLagSkipAmount) == 0;
}

// --- Pointer and fingers

void OrbitModeUIController::OnOrbit(const ActionContext& context) {
    // Taken in before the checks, so the calculator also sees the values of input that is then
    // dropped.
    m_OrbitDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (m_ToolState.activeTool != ToolType::OrbitTool || !m_Routing.isPressOnScene() || m_ZoomGestureInProgress ||
        m_PanGestureInProgress || !CheckTreatInput(context.time))
        return;
    Orbit(m_OrbitDelta.delta.x, -m_OrbitDelta.delta.y);
}

void OrbitModeUIController::OnPan(const ActionContext& context) {
    m_PanDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (m_ToolState.activeTool != ToolType::PanTool || !m_Routing.isPressOnScene() || m_ZoomGestureInProgress ||
        !CheckTreatInput(context.time))
        return;
    Pan(-m_PanDelta.delta.x, -m_PanDelta.delta.y);
}

void OrbitModeUIController::OnZoom(const ActionContext& context) {
    m_ZoomDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (m_ToolState.activeTool != ToolType::ZoomTool || !m_Routing.isPressOnScene() || m_PanGestureInProgress ||
        !CheckTreatInput(context.time))
        return;
    Zoom(m_ZoomDelta.delta.x, m_ZoomDelta.delta.y);
}

void OrbitModeUIController::OnPanGestureStarted(const ActionContext& context) {
    TwoFingerDragGesture* gesture = TwoFingerDragGestureInteraction::GestureOf(context);
    if (m_ZoomGestureInProgress || m_PanGestureInProgress || !gesture)
        return;
    // The first gesture to start holds its flag, which keeps pinch and drag from running together.
    // The flag falls when the gesture finishes, or when no step has come for k_GestureEndSeconds.
    m_PanGestureInProgress = true;
    m_DragFinished = gesture->onFinished.Subscribe([this] { m_PanGestureInProgress = false; });
}

void OrbitModeUIController::OnPanGesture(const ActionContext& context) {
    const TwoFingerDragGesture* gesture = TwoFingerDragGestureInteraction::GestureOf(context);
    // The lift that ends a drag reports its last step again.
    if (!m_Routing.isPressOnScene() || m_ZoomGestureInProgress || !CheckTreatInput(context.time) || !gesture ||
        gesture->HasFinished())
        return;
    Pan(-k_DragPanScale * gesture->Delta.x, -k_DragPanScale * gesture->Delta.y);
    RestartRoutine(m_EndDrag, EndGestureSoon(&m_PanGestureInProgress));
}

void OrbitModeUIController::OnZoomGestureStarted(const ActionContext& context) {
    PinchGesture* gesture = PinchGestureInteraction::GestureOf(context);
    if (m_ZoomGestureInProgress || m_PanGestureInProgress || !gesture)
        return;
    m_ZoomGestureInProgress = true;
    // Each step of the pinch is worked out from this distance and the first finger gap, so steps
    // do not add up, and bringing the fingers back to that gap brings the camera back too.
    m_GestureCameraStartPosition = m_Camera->GetDistanceFromLookAt();
    m_PinchFinished = gesture->onFinished.Subscribe([this] { m_ZoomGestureInProgress = false; });
}

void OrbitModeUIController::OnZoomGesture(const ActionContext& context) {
    const PinchGesture* gesture = PinchGestureInteraction::GestureOf(context);
    if (!m_Routing.isPressOnScene() || m_PanGestureInProgress || !CheckTreatInput(context.time) || !gesture)
        return;
    PinchZoom(*gesture);
    RestartRoutine(m_EndPinch, EndGestureSoon(&m_ZoomGestureInProgress));
}

void OrbitModeUIController::PinchZoom(const PinchGesture& gesture) {
    const float start = m_GestureCameraStartPosition;
    const float screenHeight = static_cast<float>(GetScene().System<RenderSettings>().screenSize.y);
    // From a start of 10, spreading the fingers by a quarter of the screen height gives 10 - 10 *
    // 0.25 = 7.5. Closing them by as much gives 12.5, which is then set as 15.
    const float target = start - start * (gesture.gap - gesture.startGap) / screenHeight;
    // Zooming out counts double, so that a pinch on a small screen can still take in the whole model.
    m_Camera->SetDistanceFromLookAt(target > start ? target + (target - start) : target);
}

// Writes through the pointer after the wait, so it must point at something that outlives the
// routine; both callers pass a member flag.
Routine OrbitModeUIController::EndGestureSoon(bool* inProgress) {
    co_await Seconds{k_GestureEndSeconds};
    *inProgress = false;
}

// Asks whether the pointer is over the scene and not for a press, because turning a wheel presses
// nothing.
void OrbitModeUIController::OnQuickZoom(const ActionContext& context) {
    m_QuickZoomDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (!m_Routing.isPointerOverScene() || !CheckTreatInput(context.time))
        return;
    StartQuickTool({ToolType::ZoomTool, OrbitType::None});
    Zoom(m_QuickZoomDelta.delta.x, m_QuickZoomDelta.delta.y);
}

void OrbitModeUIController::OnQuickPan(const ActionContext& context) {
    m_QuickPanDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (!m_Routing.isPressOnScene() || !CheckTreatInput(context.time))
        return;
    StartQuickTool({ToolType::PanTool, OrbitType::None});
    Pan(-m_QuickPanDelta.delta.x, -m_QuickPanDelta.delta.y);
}

void OrbitModeUIController::OnQuickWorldOrbit(const ActionContext& context) {
    m_WorldOrbitDelta.SetNewFrameDelta(context.ReadValue<Vec2>());
    if (!m_Routing.isPressOnScene() || !CheckTreatInput(context.time))
        return;
    // Comes before the move because Orbit picks the kind of turn from m_ToolState.orbitType, which
    // has to be WorldOrbit by then.
    StartQuickTool({ToolType::OrbitTool, OrbitType::WorldOrbit});
    Orbit(m_WorldOrbitDelta.delta.x, -m_WorldOrbitDelta.delta.y);
}

// --- Rig calls

void OrbitModeUIController::Zoom(float, float dy) {
    m_Camera->MoveOnLookAtAxis(dy);
    LeaveFollowUser();
}

void OrbitModeUIController::Pan(float dx, float dy) {
    // A pixel of a lower view spans more of the model: counted in pixels of a view 720 high, a drag follows the
    // pointer on any screen.
    const float height = m_Camera->camera().PixelRect().Height();
    // In a view 1440 high a pixel counts as 720 / 1440 = 0.5, in one 360 high as 2. A view without
    // height counts pixels as they are, which avoids a division by zero.
    const float perPixel = height > 0 ? FreeFlyCameraSettings::k_PanReferenceHeight / height : 1.0f;
    m_Camera->Pan(Vec3(dx, dy, 0) * perPixel);
    LeaveFollowUser();
}

void OrbitModeUIController::Orbit(float dx, float dy) {
    switch (m_ToolState.orbitType) {
    case OrbitType::OrbitAtPoint:
        m_Camera->OrbitAroundLookAt({dy, dx});
        break;
    case OrbitType::WorldOrbit:
        m_Camera->Rotate({dy, dx});
        break;
    default:
        // With any other orbit type nothing turns, so the fixed view and the followed user are
        // left as they are.
        return;
    }
    // A manual orbit ends a fixed view.
    if (!m_CachedCameraOptionData || m_CachedCameraOptionData->cameraViewType != CameraViewType::Default) {
        // Starts from the last options so that the others are kept. When the change comes back to
        // OnCameraOptions, Default turns nothing.
        CameraOptionData options = m_CachedCameraOptionData ? *m_CachedCameraOptionData : CameraOptionData{};
        options.cameraViewType = CameraViewType::Default;
        Dispatcher::Dispatch(ActionTypes::SetCameraOption, options);
    }
    LeaveFollowUser();
}

void OrbitModeUIController::LeaveFollowUser() const {
    if (!m_ToolState.followUserTool.userId.empty())
        Dispatcher::Dispatch(ActionTypes::FollowUser);
}

// --- Tools

void OrbitModeUIController::SetActiveTool(ToolType tool) const {
    // Starts from the whole record because the store is given all of it: the orbit type and the
    // followed user must go along unchanged.
    ToolState state = m_ToolState;
    state.activeTool = tool;
    Dispatcher::Dispatch(ActionTypes::SetToolState, state);
}

// With SelectTool active, holding pan gives PanTool, adding zoom gives ZoomTool, letting go of pan
// keeps ZoomTool, and letting go of zoom gives SelectTool again.
void OrbitModeUIController::OnPanMode(const ActionContext& context) {
    if (!CheckTreatInput(context.time))
        return;
    const ToolType current = m_ToolState.activeTool;
    if (context.IsPressed()) {
        // Has to run before the flag is set, since it does nothing once either modifier counts as
        // held.
        RememberToolAtPress(current);
        m_PanPressed = true;
        SetActiveTool(m_ZoomPressed ? ToolType::ZoomTool : ToolType::PanTool);
    } else {
        m_PanPressed = false;
        SetActiveTool(m_ZoomPressed ? ToolType::ZoomTool : ToolBeforeModifiers());
        // Runs after the tool is handed back, as it clears both fields that ToolBeforeModifiers
        // reads.
        ForgetToolAtPress();
    }
}

void OrbitModeUIController::OnZoomMode(const ActionContext& context) {
    if (!CheckTreatInput(context.time))
        return;
    const ToolType current = m_ToolState.activeTool;
    if (context.IsPressed()) {
        RememberToolAtPress(current);
        m_ZoomPressed = true;
        // Held alone it changes nothing until pan is held too.
        SetActiveTool(current == ToolType::PanTool ? ToolType::ZoomTool : current);
    } else {
        m_ZoomPressed = false;
        SetActiveTool(m_PanPressed ? ToolType::PanTool : ToolBeforeModifiers());
        ForgetToolAtPress();
    }
}

void OrbitModeUIController::RememberToolAtPress(ToolType current) {
    if (m_PanPressed || m_ZoomPressed)
        return;
    m_ToolAtModifierPress = current;
    if (IsReturnableTool(current))
        m_PreviousToolType = current;
}

ToolType OrbitModeUIController::ToolBeforeModifiers() const {
    // If PanTool was active when zoom went down, the first field was not set by that press and the
    // second one gives PanTool back. With neither set, the active tool stays.
    return m_PreviousToolType.value_or(m_ToolAtModifierPress.value_or(m_ToolState.activeTool));
}

void OrbitModeUIController::ForgetToolAtPress() {
    if (m_PanPressed || m_ZoomPressed)
        return;
    m_PreviousToolType.reset();
    m_ToolAtModifierPress.reset();
}

void OrbitModeUIController::StartQuickTool(QuickToolData tool) {
    // Each new input replaces the waiting routine, so the hand-back comes k_ToolDebounceTime after
    // the last one.
    RestartRoutine(m_QuickTool, QuickTool(tool));
}

// With SelectTool active, the first wheel step stores SelectTool and switches to ZoomTool. Steps
// less than 0.2 seconds apart restart the routine, which then finds ZoomTool active but keeps
// SelectTool, as a stored value is not overwritten. Once the input stops, the tool of the last
// clicked button is set, and after it SelectTool.
Routine OrbitModeUIController::QuickTool(QuickToolData quick) {
    const ToolType tool = m_ToolState.activeTool;
    const OrbitType orbitType = m_ToolState.orbitType;
    if (!m_PreviousToolType)
        m_PreviousToolType = tool;
    const bool orbitDiffers = quick.orbitType != OrbitType::None && orbitType != quick.orbitType;
    if (tool != quick.toolType || orbitDiffers) {
        // A quick zoom or pan stores the orbit type too, although it does not change it, because
        // the hand-back below passes through OrbitAtPoint.
        if (orbitType != quick.orbitType && !m_PreviousOrbitType)
            m_PreviousOrbitType = orbitType;
        ToolState state = m_ToolState;
        state.activeTool = quick.toolType;
        if (quick.toolType == ToolType::OrbitTool)
            state.orbitType = quick.orbitType;
        Dispatcher::Dispatch(ActionTypes::SetToolState, state);
    }

    co_await Seconds{k_ToolDebounceTime};

    ToolState state = m_ToolState;
    state.activeTool = m_PreviousOrbitToolType;
    state.orbitType = OrbitType::OrbitAtPoint;
    Dispatcher::Dispatch(ActionTypes::SetToolState, state);

    // Read again because the dispatch above may have changed this copy through OnStateChanged; the
    // rest of the record is carried along as it now stands.
    state = m_ToolState;
    // Held modifier keys come before the stored tool: pan alone gives PanTool and both give
    // ZoomTool. Zoom alone gives the stored tool, as it changes nothing by itself.
    state.activeTool = m_ZoomPressed && m_PanPressed ? ToolType::ZoomTool
                       : m_PanPressed                ? ToolType::PanTool
                                                     : m_PreviousToolType.value_or(state.activeTool);
    state.orbitType = m_PreviousOrbitType.value_or(state.orbitType);
    // Cleared even while a modifier key is held; its release then finds the tool in
    // m_ToolAtModifierPress.
    m_PreviousToolType.reset();
    m_PreviousOrbitType.reset();
    Dispatcher::Dispatch(ActionTypes::SetToolState, state);
}

// --- Focus, taps and teleport

void OrbitModeUIController::OnFocusButtonClicked() {
    SceneObject* selected = m_Selected.Get();
    if (!selected)
        return;
    // Stays empty until the first mesh, since a default box could pull the centre towards itself.
    // Boxes from 0 to 2 and from 4 to 10 on an axis give a centre of 5. Without a mesh the
    // object's position is used.
    std::optional<Bounds> bounds;
    for (const MeshVisual* visual : selected->FindAllInChildren<MeshVisual>()) {
        const Bounds part = visual->WorldBounds();
        bounds ? bounds->Include(part) : void(bounds = part);
    }
    if (const MeshVisual* own = selected->Find<MeshVisual>()) {
        const Bounds part = own->WorldBounds();
        bounds ? bounds->Include(part) : void(bounds = part);
    }
    m_Camera->FocusOnPoint(bounds ? bounds->Center() : selected->Position());
}

void OrbitModeUIController::OnClick(const ActionContext& context) {
    if (m_CachedNavigationState && !m_CachedNavigationState->teleportEnabled) {
        // A press while teleport is off breaks the pair, so an earlier tap cannot become the first
        // of a double tap later.
        m_LastTap.reset();
        return;
    }
    // Both taps are told by the input's own times, which a slow or idle frame does not shift, and both must land on
    // the model: a click on a control before the press starts no double tap, nor does a tap that ended one.
    const Vec2 pointer = GetScene().System<Input>().PointerPosition();
    const bool onScene = m_Routing.isPressOnScene();
    const bool second = onScene && m_LastTap && context.time - m_LastTap->time <= m_ResetDelaySeconds &&
                        glm::distance(m_LastTap->point, pointer) <= m_TeleportAllowDistance;
    if (second) {
        m_SecondTapTime = context.time;
        m_LastTap.reset();
        return;
    }
    m_SecondTapTime.reset();
    m_LastTap = onScene ? std::optional(Tap{pointer, context.time}) : std::nullopt;
    // The teleport actions take this press after this one does, and so count their double tap from it as well.
    Action("Teleport Action").Reset();
    Action("TouchTeleport Action").Reset();
}

// Goes ahead for the very press that OnClick marked, recognised by its equal input time; an empty
// mark matches nothing. The mark is cleared on use, because two actions lead here and one press
// must not teleport twice.
void OrbitModeUIController::OnTeleport(const ActionContext& context) {
    if (!m_Routing.isPressOnScene() || !m_TeleportController || !CheckTreatInput(context.time) ||
        m_SecondTapTime != context.time)
        return;
    m_SecondTapTime.reset();
    m_TeleportController->TriggerTeleport(GetScene().System<Input>().PointerPosition());
}

// With no teleport controller or no surface under the pointer, returns false and leaves the marker
// at its last place.
bool OrbitModeUIController::MeshTargetPlacement(const Vec2& pointer) {
    const std::optional<Vec3> target =
        m_TeleportController ? m_TeleportController->GetTeleportTarget(pointer) : std::nullopt;
    if (!m_IsTeleportInit) {
        m_IsTeleportInit = true;
        m_Marker->SetActive(true);
    }
    if (!target)
        return false;
    const Camera& camera = m_Camera->camera();
    if (m_MarkerCurve) {
        // Just beyond the near plane, where the pointer is on the screen.
        m_MarkerCurve->StartPosition = camera.ScreenToWorld({pointer, camera.nearClip + 0.5f});
    }
    m_Marker->SetPosition(*target);
    m_Marker->SetLocalScale(Vec3(glm::distance(*target, camera.Owner().Position())));
    return true;
}

bool OrbitModeUIController::OnGetTeleportTarget(bool placementMeshActive, bool teleport) {
    const Vec2 pointer = GetScene().System<Input>().PointerPosition();
    const bool isValid = MeshTargetPlacement(pointer);
    // Follows the placement, which may itself show the marker, so that the caller's choice
    // decides.
    m_Marker->SetActive(placementMeshActive);
    if (teleport && isValid) {
        // A valid target can only have come from the controller, so the pointer is not null here.
        m_TeleportController->TriggerTeleport(pointer);
        m_IsTeleportInit = false;
    }
    return isValid;
}

Vec3 OrbitModeUIController::GetWalkReticlePosition() const {
    return m_Marker->Position();
}

// --- Home

CameraTransformInfo OrbitModeUIController::ResetCamera() {
    // Home is the newer goal. A glide still under way, such as the one that hands the walker's place back to the rig
    // as another project opens, would otherwise carry the camera away from it.
    if (m_TeleportController)
        m_TeleportController->CancelGlide();
    m_Camera->camera().backdrop = Backdrop::Sky;
    // Frames the bounds that OnProjectStateChanged stored, so these have to be up to date before a
    // home view is dispatched.
    m_Camera->SetupInitialCameraPosition(m_InitialCameraBounds, k_HomePitch, k_HomePercentOfView);
    const SceneObject& camera = m_Camera->Owner();
    return {camera.Position(), ToEuler(camera.Rotation())};
}

void OrbitModeUIController::OnResetButtonClicked() const {
    Dispatcher::Dispatch(ActionTypes::ResetHomeView);
}

// --- Frames

void OrbitModeUIController::StopMoving() {
    m_Camera->ForceStop();
    // With the last direction cleared, a key that is still held counts as a change once moving is
    // allowed, and OnUpdate sends it to the rig again.
    m_LastMovingAction = Vec3(0);
    m_Camera->MoveInLocalDirection(Vec3(0), LookAtConstraint::Follow);
}

void OrbitModeUIController::OnUpdate() {
    for (DeltaCalculator* delta :
         {&m_OrbitDelta, &m_ZoomDelta, &m_PanDelta, &m_QuickZoomDelta, &m_QuickPanDelta, &m_WorldOrbitDelta})
        delta->Reset();
    ++m_InputSkipper;

    const float seconds = Time().unscaledDelta;
    // A frame longer than the cutoff stops the flight, so that a key held through a stall does not
    // carry the camera on.
    if (seconds > m_Settings.inputLagCutoffThreshold) {
        m_MovingAction->SetEnabled(false);
        StopMoving();
    } else {
        const bool mayMove = !m_CachedNavigationState || m_CachedNavigationState->moveEnabled;
        m_MovingAction->SetEnabled(mayMove && seconds <= m_Settings.inputLagSkipThreshold);
        if (mayMove) {
            const Vec3 moving = m_MovingAction->ReadValue<Vec3>();
            // The rig is told of changes alone: a key held steadily over 60 frames sends its
            // direction once.
            if (moving != m_LastMovingAction) {
                m_LastMovingAction = moving;
                m_Camera->MoveInLocalDirection(moving, LookAtConstraint::Follow);
            }
        }
    }
    ShowGestureFeedback();
}

void OrbitModeUIController::OnDestroy() {
    // The marker was made as an object of its own, so it has to be destroyed here or it would stay
    // in the scene.
    if (m_Marker)
        m_Marker->Destroy();
}

void OrbitModeUIController::ShowGestureFeedback() {
    if (!m_Controls.debugButton || m_CachedInfoType != InfoType::Debug || !m_CachedDebugOptions.gesturesTrackingEnabled)
        return;
    ToolButton& button = *m_Controls.debugButton;
    const bool tracking = m_ZoomGestureInProgress || m_PanGestureInProgress;
    button.SetSelected(tracking);
    button.buttonRound().SetColor(m_ZoomGestureInProgress  ? Color{1, 0, 0, 1}
                                  : m_PanGestureInProgress ? Color{1, 0.92f, 0.016f, 1}
                                                           : m_DefaultColor);
}

// --- The store's records

void OrbitModeUIController::OnStateChanged(const UIStateData& state) {
    m_ToolState = state.toolState;
    m_HelpMode = state.dialogMode == DialogMode::Help;
    // Update stands first in the condition so that the cached value is refreshed even without a
    // reset button.
    if (m_ToolbarsEnabled.Update(state.toolbarsEnabled) && m_Controls.resetButton)
        m_Controls.resetButton->SetInteractable(state.toolbarsEnabled);
    if (m_CachedNavigationState.Update(state.navigationState))
        OnNavigationState(state.navigationState);
    m_CachedToolType.Update(state.toolState.activeTool);
    OnCameraOptions(state.cameraOptionData);
    m_CachedInfoType = state.toolState.infoType;
}

void OrbitModeUIController::OnNavigationState(const NavigationState& state) {
    m_Camera->SetEnabled(state.freeFlyCameraEnabled);
    if (m_Controls.focusButton)
        m_Controls.focusButton->SetInteractable(state.freeFlyCameraEnabled && m_Selected);
    const auto enable = [this](std::initializer_list<const char*> actions, bool enabled) {
        for (const char* action : actions)
            Action(action).SetEnabled(enabled);
    };
    enable({"Orbit Action"}, state.orbitEnabled);
    enable({"Pan Mode Action", "Pan Gesture Action", "Pan Action", "Quick Pan Action"}, state.panEnabled);
    enable({"Zoom Mode Action", "Zoom Gesture Action", "Zoom Action", "Quick Zoom Action"}, state.zoomEnabled);
    enable({"Quick WorldOrbit Action"}, state.worldOrbitEnabled);
    enable({"Teleport Action", "TouchTeleport Action"}, state.teleportEnabled);
    m_MovingAction->SetEnabled(state.moveEnabled);
    // OnUpdate passes no direction on while moving is off, so the rig is stopped here; otherwise
    // it would keep the last one.
    if (!state.moveEnabled)
        StopMoving();

    // Read before Update overwrites it. It is empty for the first record, so starting in Orbit
    // goes home, as does coming from any mode but Walk.
    const std::optional<NavigationMode> previous =
        m_CachedNavigationMode ? std::optional(*m_CachedNavigationMode) : std::nullopt;
    if (m_CachedNavigationMode.Update(state.navigationMode) && state.navigationMode == NavigationMode::Orbit &&
        previous != NavigationMode::Walk) {
        // Waits for the next frame because this code runs while the store is announcing a change.
        RestartRoutine(m_GoHome, After(NextFrame{}, [this] {
                           Dispatcher::Dispatch(ActionTypes::ResetHomeView);
                           m_Camera->camera().backdrop = Backdrop::Sky;
                       }));
    }

    if (m_Controls.gizmoCube)
        m_Controls.gizmoCube->SetActive(state.gizmoEnabled);
    if (m_Controls.gizmo)
        state.gizmoEnabled ? m_Controls.gizmo->ShowGizmo() : m_Controls.gizmo->HideGizmo();
}

void OrbitModeUIController::OnCameraOptions(const CameraOptionData& options) {
    // Other options, such as the joysticks, change the record too, and must not turn the camera.
    const bool isNewRequest = !m_CachedCameraOptionData ||
                              m_CachedCameraOptionData->cameraViewType != options.cameraViewType ||
                              m_CachedCameraOptionData->numberOfCLick != options.numberOfCLick;
    // Overwrites the old record, so the comparison above has to come first. A repeat of the same
    // view still counts as a new request if numberOfCLick differs.
    m_CachedCameraOptionData.Update(options);
    if (!isNewRequest)
        return;
    switch (options.cameraViewType) {
    case CameraViewType::Right:
        m_Camera->ContinuousOrbitAroundLookAt({0, 90}, false);
        break;
    case CameraViewType::Left:
        m_Camera->ContinuousOrbitAroundLookAt({0, -90}, false);
        break;
    case CameraViewType::Top:
        m_Camera->ContinuousOrbitAroundLookAt({90, 0}, true);
        break;
    // Orbit dispatches Default when a manual turn ends a fixed view, so a camera move here would
    // disturb that turn.
    case CameraViewType::Default:
        break;
    }
}

void OrbitModeUIController::OnProjectStateChanged(const UIProjectStateData& project) {
    m_Selected = project.objectSelectionInfo.CurrentSelectedObject();
    if (m_Controls.focusButton)
        m_Controls.focusButton->SetInteractable(static_cast<bool>(m_Selected));
    // A new selection arrives here too; comparing the bounds keeps it from sending the camera
    // home.
    if (project.rootBounds.min != m_InitialCameraBounds.min || project.rootBounds.max != m_InitialCameraBounds.max) {
        // Stored before the deferred dispatch, since ResetCamera frames these bounds. In help mode
        // they are still stored, but the camera is not sent home.
        m_InitialCameraBounds = project.rootBounds;
        // The store is in the middle of an action.
        if (!m_HelpMode)
            GetScene().Defer(*this, [] { Dispatcher::Dispatch(ActionTypes::ResetHomeView); });
    }
}

} // namespace Quarn
