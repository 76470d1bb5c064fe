/*
 * Runs the AR scene: it follows the store, switches camera, input and session in and out of AR,
 * and hands control to the flow that matches the chosen mode. General state brings cancels and
 * open dialogs, while AR state brings the on/off switch, the mode and the tool flags that gate the
 * gestures. Pinches and drags are turned into scale and rotation actions and sent back to the
 * store, so the controller never changes the model's scale or rotation itself. Whatever entering
 * AR changes on the camera is recorded beforehand so that leaving can restore it.
 */
#include "navigation/ar/ARModeUIController.h"

#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/ScreenFacts.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionCamera.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "navigation/ar/Raycaster.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/gestures/GestureInteraction.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarn {

ARModeUIController::ARModeUIController(ARSession& session, Camera& camera, Raycaster& raycaster, Settings settings)
    : m_Session(session),
      m_Camera(&camera),
      m_SessionCamera(camera.Owner().Find<ARSessionCamera>()),
      m_Raycaster(&raycaster),
      m_Settings(std::move(settings)) {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions +=
        UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& a) { OnARStateChanged(a); });
    InputActionAsset& actions = GetScene().System<Input>().Actions();
    m_Subscriptions += actions.Find("AR/Placement Rotate Action").performed.Subscribe([this](const ActionContext& c) {
        OnRotate(ValueAs<Vec2>(c.value));
    });
    InputAction& scale = actions.Find("AR/Placement Scale Action");
    m_Subscriptions += scale.started.Subscribe([this](const ActionContext& c) { OnScaleStarted(c); });
    m_Subscriptions += scale.performed.Subscribe([this](const ActionContext& c) { OnScalePerformed(c); });
    for (const auto& flow : m_Settings.instructionUIList)
        flow->Initialize(*this);
    // Both planes must be read before AR is entered, which overwrites them; leaving AR restores
    // these values.
    m_InitialNearClippingPlane = camera.nearClip;
    m_InitialFarClippingPlane = camera.farClip;
}

ARModeUIController::~ARModeUIController() = default;

void ARModeUIController::OnStart() {
    UIStateManager& store = UIStateManager::current();
    // General state goes first, so that the toolbar switch and the dialog are known before AR
    // state may start a flow.
    OnStateChanged(store.stateData());
    OnARStateChanged(store.arStateData());
}

void ARModeUIController::OnDestroy() {
    // A start still waiting for its next frame must not dispatch once the controller is gone.
    StopRoutines();
    if (m_SessionCamera)
        m_SessionCamera->SetEnabled(false);
    // The store is looked up and tested, as it may be gone already when the whole scene is torn
    // down.
    if (UIStateManager* store = GetScene().FindComponent<UIStateManager>())
        store->DestroyPlacementRules();
    m_Session.Reset();
    m_Session.Pause();
    m_Subscriptions.Clear();
}

void ARModeUIController::SetReferenceValue(const std::string& name, Handle<SceneObject> object) {
    const auto found = std::find(m_PropertyNameList.begin(), m_PropertyNameList.end(), name);
    // Names and objects are parallel lists, linked by index. A known name keeps its slot and gets
    // a new object, so names stay unique.
    if (found != m_PropertyNameList.end()) {
        m_ReferenceList[static_cast<size_t>(found - m_PropertyNameList.begin())] = std::move(object);
        return;
    }
    m_PropertyNameList.push_back(name);
    m_ReferenceList.push_back(std::move(object));
}

Handle<SceneObject> ARModeUIController::GetReferenceValue(const std::string& name, bool& idValid) const {
    const auto found = std::find(m_PropertyNameList.begin(), m_PropertyNameList.end(), name);
    // The flag separates an unknown name from a known one whose stored handle is empty; the
    // returned handle alone would look the same.
    idValid = found != m_PropertyNameList.end();
    return idValid ? m_ReferenceList[static_cast<size_t>(found - m_PropertyNameList.begin())] : Handle<SceneObject>();
}

void ARModeUIController::ClearReferenceValue(const std::string& name) {
    const auto found = std::find(m_PropertyNameList.begin(), m_PropertyNameList.end(), name);
    if (found == m_PropertyNameList.end())
        return;
    // The index is taken before the erase, which invalidates the iterator. Both lists must lose
    // the same position, or every later name would point at its neighbour's object.
    const auto index = found - m_PropertyNameList.begin();
    m_PropertyNameList.erase(found);
    m_ReferenceList.erase(m_ReferenceList.begin() + index);
}

void ARModeUIController::OnStateChanged(const UIStateData& state) {
    m_ToolbarsEnabled = state.toolbarsEnabled;
    // The cache is left alone while the toolbars are off, so a cancel raised then is delivered
    // once they are on again, if it is still set. A second cancel is seen only after the flag has
    // dropped to false.
    if (m_ToolbarsEnabled && m_CachedOperationCancelled != state.operationCancelled) {
        m_CachedOperationCancelled = state.operationCancelled;
        if (state.operationCancelled && m_CurrentInstructionUI)
            m_CurrentInstructionUI->Cancel();
    }
    if (m_CurrentActiveDialog != state.activeDialog) {
        m_CurrentActiveDialog = state.activeDialog;
        if (m_Settings.instructionUI)
            m_Settings.instructionUI->SetActive(state.activeDialog == DialogType::None);
    }
}

void ARModeUIController::OnARStateChanged(const UIARStateData& ar) {
    // Handled before the mode, so that a flow restarted by the same record finds the camera and
    // session already in AR.
    if (m_CachedAREnabled != ar.arEnabled) {
        if (ar.arEnabled)
            EnterAR();
        else
            LeaveAR();
        m_CachedAREnabled = ar.arEnabled;
    }
    // Choosing a card again starts its flow again, so the choice counts even when it is the same.
    if (m_ArMode != ar.arMode || (ar.arMode && std::exchange(m_CardChosen, false))) {
        m_ArMode = ar.arMode;
        if (!ar.arMode)
            return;
        std::shared_ptr<IInstructionUI> next;
        for (const auto& flow : m_Settings.instructionUIList) {
            if (flow->arMode() == *ar.arMode) {
                next = flow;
                break;
            }
        }
        if (!next) {
            Log::Error("AR Instruction UI is null");
            return;
        }
        // The flow that is left behind puts back what it changed.
        if (m_CurrentInstructionUI && m_CurrentInstructionUI != next)
            m_CurrentInstructionUI->Reset();
        m_CurrentInstructionUI = next;
        next->Restart();
    }
    if (m_CachedInstructionUI != ar.instructionUIState) {
        m_CachedInstructionUI = ar.instructionUIState;
        if (ar.instructionUIState == InstructionUIState::Init)
            StartRoutine(StartSoon());
    }
    m_CachedRotateEnabled = ar.arToolStateData.rotateEnabled;
    m_CachedScaleEnabled = ar.arToolStateData.scaleEnabled;
}

Routine ARModeUIController::StartSoon() {
    // Waiting a frame keeps this dispatch out of the notification that caused it.
    co_await NextFrame{};
    Dispatcher::Dispatch(ActionTypes::SetInstructionUIState, InstructionUIState::Started);
}

void ARModeUIController::EnterAR() {
    InputActionAsset& actions = GetScene().System<Input>().Actions();
    actions.SetMapEnabled("AR", true);
    const StoreServices services = UIStateManager::current().Services();
    for (SceneObject* root : {services.modelRoot.Get(), services.boundingBoxRoot.Get()}) {
        if (root)
            root->SetActive(false);
    }
    if (m_SessionCamera)
        m_SessionCamera->SetEnabled(true);
    // The device moves the camera now; the rig would pull it back toward its own goal.
    if (m_Camera) {
        // A rig that was already disabled is not remembered, so leaving AR will not switch it on
        // by mistake.
        if (FreeFlyCamera* rig = m_Camera->Owner().Find<FreeFlyCamera>(); rig && rig->IsEnabled()) {
            rig->SetEnabled(false);
            m_PausedRig = rig;
        }
    }
    m_Session.SetPlaneDetection(true);
    m_Session.SetPointDetection(true);
    m_Session.Resume();
    if (m_Camera) {
        m_Camera->layers = k_AllLayers;
        // The close near plane keeps nearby surfaces from being cut away. The far plane is
        // computed from the recorded value, not the current one, so entering repeatedly cannot
        // multiply it: 1000 gives 10000 each time.
        m_Camera->nearClip = 0.01f;
        m_Camera->farClip = 10 * m_InitialFarClippingPlane;
    }
}

void ARModeUIController::LeaveAR() {
    GetScene().System<Input>().Actions().SetMapEnabled("AR", false);
    if (m_SessionCamera)
        m_SessionCamera->SetEnabled(false);
    // The exchange empties the handle as it reads it, so a second call cannot enable the rig
    // again.
    if (FreeFlyCamera* rig = std::exchange(m_PausedRig, {}).Get())
        rig->SetEnabled(true);
    if (SceneObject* model = UIStateManager::current().Services().modelRoot.Get())
        model->SetActive(true);
    if (m_Session.IsReady()) {
        m_Session.SetPlaneDetection(false);
        m_Session.SetPointDetection(false);
        m_Session.Pause();
    }
    if (m_Camera) {
        // The AR view showed every layer; the axis gizmo has a view of its own outside it.
        m_Camera->layers &= ~MaskOf(GetScene().LayerNamed("Gizmo"));
        m_Camera->nearClip = m_InitialNearClippingPlane;
        m_Camera->farClip = m_InitialFarClippingPlane;
    }
    if (m_CurrentInstructionUI)
        m_CurrentInstructionUI->Reset();
}

ArchitectureScale ARModeUIController::NearestScale(float target) {
    ArchitectureScale nearest = ArchitectureScale::OneToOne;
    float best = std::numeric_limits<float>::infinity();
    for (const ArchitectureScale scale : k_Scales) {
        const float distance = std::abs(target - static_cast<float>(scale));
        // The strict comparison lets the scale listed first win a tie: a target of 75 lies equally
        // far from 50 and 100.
        if (distance < best) {
            best = distance;
            nearest = scale;
        }
    }
    return nearest;
}

void ARModeUIController::OnScaleStarted(const ActionContext& context) {
    PinchGesture* gesture = PinchGestureInteraction::GestureOf(context);
    if (!m_CachedScaleEnabled || !gesture || gesture->gap <= 0)
        return;
    m_InitialScaleSize = gesture->gap;
    // The scale at the start of the pinch is the base for the whole gesture, so steps do not build
    // on one another.
    m_CachedModelScale = UIStateManager::current().stateData().modelScale;
    m_ScaleActionInProgress = true;
    m_PinchFinished = gesture->onFinished.Subscribe([this] { m_ScaleActionInProgress = false; });
}

void ARModeUIController::OnScalePerformed(const ActionContext& context) {
    PinchGesture* gesture = PinchGestureInteraction::GestureOf(context);
    // A pinch that did not start here, or fingers on one spot, says nothing about a scale.
    if (!m_CachedScaleEnabled || !gesture || !m_CachedModelScale || m_InitialScaleSize <= 0 || gesture->gap <= 0)
        return;
    // Spreading the fingers lowers the number: from a gap of 200 to one of 400 at scale 100, the
    // target is 200 / 400 * 100 = 50.
    const float target = m_InitialScaleSize / gesture->gap * static_cast<float>(*m_CachedModelScale);
    Dispatcher::Dispatch(ActionTypes::SetModelScale, NearestScale(target));
}

void ARModeUIController::OnRotate(Vec2 delta) {
    if (OrphanUIController::isTouchBlockedByUI() || !m_CachedRotateEnabled || m_ScaleActionInProgress || !m_Camera)
        return;
    const SceneObject& eye = m_Camera->Owner();
    // Removing the upright look rotation leaves just the camera's roll. With a level device the
    // drag is unchanged; with one rolled by a quarter turn, a drag along its other axis supplies
    // the yaw.
    const Quat q = glm::inverse(LookRotation(eye.Forward(), k_Up)) * eye.Rotation();
    const Vec3 v = q * Vec3(delta, 0);
    // Dividing by dpi turns pixels into inches, so the rate is degrees per inch: 320 pixels at 160
    // dpi turn the model by twice the rate, with the sign reversed.
    const float yaw = -(v.x / GetScene().System<ScreenFacts>().dpi * m_Settings.rotationRateDegreesDrag);
    Dispatcher::Dispatch(ActionTypes::SetModelRotation, Vec3(0, yaw, 0));
}

} // namespace Quarn
