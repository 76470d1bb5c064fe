#include "annotations/markers/Annotations3DUIController.h"

#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/outline/AnnotationsOutlineFeature.h"
#include "annotations/outline/AnnotationsOutlineGlobalSettings.h"
#include "annotations/scene/Billboard.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/xr/XRRay.h"
#include "engine/xr/XRRig.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/picking/SpatialSelector.h"
#include "syncmodel/items/SyncObjectInstance.h"

#include <set>

namespace Quarn {
namespace {

/// Farther than this a marker grows with the distance, so that one across the model is still a badge to tap.
constexpr float k_MarkerFullSizeDistance = 20;
/// Nearer than this it shrinks with the distance, so that a topic pinned right before the camera is no wall of white.
constexpr float k_MarkerNearSizeDistance = 6;

} // namespace

MaterialPtr Annotations3DUIController::AddBadge(SceneObject& marker) {
    // The badge stands on the marker's point and always faces the viewer.
    SceneObject& quad = marker.CreateChild("Badge");
    quad.SetLayer(m_AnnotationToolsLayer);
    quad.SetLocal({Vec3(0, k_MarkerSize / 2, 0), k_NoRotation, Vec3(k_MarkerSize)});
    MaterialPtr material = Material::Create("Annotations/Marker");
    quad.Add<MeshVisual>(m_MarkerMesh, material).SetCastsShadows(false);
    Billboard& billboard = quad.Add<Billboard>();
    billboard.m_Yup = true;
    billboard.m_FullSizeDistance = k_MarkerFullSizeDistance;
    billboard.m_NearSizeDistance = k_MarkerNearSizeDistance;
    // What a tap's ray meets: a ball as wide as the round badge, which it covers from every side, on the marker
    // layer only. A trigger, so that it stops no walker and no body.
    quad.Add<Collider>(SphereShape{.center = Vec3(0), .radius = 0.5f}).isTrigger = true;
    return material;
}

Annotations3DUIController& Annotations3DUIController::Build(SceneObject& placementRoot, FreeFlyCamera& camera,
                                                            AnnotationPanelUIController& panel) {
    SceneObject& root = placementRoot.CreateChild("AnnotationsRoot");
    root.Add<AnnotationsOutlineFeature>();
    return root.Add<Annotations3DUIController>(camera, panel);
}

Annotations3DUIController::Annotations3DUIController(FreeFlyCamera& camera, AnnotationPanelUIController& panel)
    : m_Camera(camera), m_Panel(panel), m_MarkerMesh(Primitives::Quad()) {
    AnnotationsOutlineGlobalSettings::SetColor(selectionColor);
    m_AnnotationToolsLayer = GetScene().LayerNamed("AnnotationsToolIndicator");
    SceneObject& draft = Owner().CreateChild("New Annotation");
    MaterialPtr badge = AddBadge(draft);
    badge->SetColor("_BackgroundColor", Color{1, 1, 1, 1});
    badge->SetColor("_MiddleColor", Color{0.18f, 0.47f, 1, 1});
    draft.SetActive(false);
    m_DraftMarker = draft;
    m_Subscriptions += panel.newTopicEnded.Subscribe([this] {
        if (m_State == State::TopicInCreation)
            SetState(State::Default);
    });
    // Every click is a tap, the second of a double click too: the taps' times tell a double tap.
    m_Subscriptions += OrphanUIController::onPointerClick.Subscribe([this](const PointerEvent& event) {
        if (event.button == MouseButton::Left)
            OnModelTapped(event.position, event.time);
    });
    m_Subscriptions += panel.onEdit.Subscribe([this] { BeginEdition(); });
    m_Subscriptions += panel.onComment.Subscribe([this](const std::string&) { SaveMovedTopic(); });
    m_Subscriptions += panel.moveEnded.Subscribe([this] { EndEdition(); });
    m_Subscriptions += panel.topicCreated.Subscribe([this](const TopicPtr& topic) {
        // The marker stands at once; the feed's notification may come much later.
        m_PendingTopics[topic->Id] = topic;
        RebuildMarkers();
        if (m_CachedExternalToolStateData && m_CachedExternalToolStateData->annotationUIData.filterIndex ==
                                                 AnnotationUIData::FilterType::ResolvedComments)
            ShowStatusLater({.type = StatusMessageType::Info,
                             .text = "Comment submitted. View your new comment in \"All Comments\"."});
    });
    m_Subscriptions += panel.onDelete.Subscribe([this] {
        // The deleted topic's marker goes at once; the feed's notification may come later.
        const auto selected = m_CachedExternalToolStateData
                                  ? m_CachedExternalToolStateData->annotationUIData.selectedTopic
                                  : std::nullopt;
        const auto found = selected ? m_TopicIndicators.find(*selected) : m_TopicIndicators.end();
        if (selected)
            m_PendingTopics.erase(*selected);
        if (found != m_TopicIndicators.end()) {
            if (found->second)
                found->second->Owner().Destroy();
            m_TopicIndicators.erase(found);
        }
        if (m_State != State::Disabled)
            SetState(State::Default);
    });
    m_Subscriptions += OrphanUIController::onBeginDrag.Subscribe(
        [this](const PointerEvent& event) { BeginDrag(event.pressPosition); });
    m_Subscriptions +=
        OrphanUIController::onDrag.Subscribe([this](const PointerEvent& event) { Drag(event.position); });
    m_Subscriptions +=
        OrphanUIController::onEndDrag.Subscribe([this](const PointerEvent& event) { EndDrag(event.position); });
    m_Subscriptions +=
        UIStateManager::dragStateChanged.Subscribe([this](const DragStateData& drag) { OnDragStateChanged(drag); });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe(
        [this](const ExternalToolStateData& data) { OnExternalToolChanged(data); });
    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { RebuildMarkers(); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this] {
        const bool vr = UIStateManager::current().stateData().VREnable;
        if (std::exchange(m_VREnabled, vr) != vr) {
            m_Panel->EnableVRMode(vr);
            if (!vr) {
                m_Rig = {};
                m_RightController = {};
                m_ControllerRay = {};
            }
        }
        // Palette colours arrive with sign-in.
        for (const auto& [id, marker] : m_TopicIndicators) {
            if (marker)
                marker->SetSelected(marker->IsSelected());
        }
    });
}

void Annotations3DUIController::OnLateUpdate() {
    AnnotationsOutlineGlobalSettings::SetColor(selectionColor);
    if (!m_Panel || !m_Camera)
        return;
    if (m_VREnabled)
        return m_Panel->PlaceInVR();
    // The panel hangs from the top of the marker it speaks of: the new topic's, else the selected one's.
    std::optional<Vec3> top;
    if (IsPlacing() && m_DraftMarker && m_DraftMarker->IsActive())
        top = m_DraftMarker->PointToWorld(Vec3(0, k_MarkerSize, 0));
    else if (const auto id = m_Panel->TopicId()) {
        const auto found = m_TopicIndicators.find(*id);
        if (found != m_TopicIndicators.end() && found->second)
            top = found->second->GetTopMiddleVertexWorldPosition();
    }
    if (!top)
        return;
    const Vec3 onScreen = m_Camera->camera().WorldToScreen(*top);
    if (onScreen.z >= 0)
        m_Panel->SetPosition(Vec2(onScreen));
    NoteViewChange();
}

void Annotations3DUIController::NoteViewChange() {
    if (!m_EditedTopic || m_MovedPlacement || m_ViewChanged)
        return;
    const auto found = m_TopicIndicators.find(*m_EditedTopic);
    if (found == m_TopicIndicators.end() || !found->second)
        return;
    // Editing starts with a flight to the view; only leaving it once there is a change.
    const bool atView = AnnotationPose::IsAtView(CurrentView(), found->second->ComputeCameraPositionAndRotation());
    if (atView) {
        m_ViewReached = true;
    } else if (m_ViewReached) {
        m_ViewChanged = true;
        m_Panel->ForceDirty(true);
    }
}

AnnotationPose::Frame Annotations3DUIController::CurrentView() const {
    const SceneObject& camera = m_VREnabled && m_Rig ? m_Rig->CameraObject() : m_Camera->Owner();
    const Quat toRoot = glm::inverse(Owner().Rotation());
    return {Owner().PointToLocal(camera.Position()), Normalized(toRoot * camera.Rotation())};
}

void Annotations3DUIController::OnExternalToolChanged(const ExternalToolStateData& data) {
    if (m_CachedExternalToolStateData == data)
        return;
    const auto before = std::exchange(m_CachedExternalToolStateData, data);
    const AnnotationUIData& ui = data.annotationUIData;
    const bool on = ui.toolState == AnnotationUIData::ToolState::On;
    const bool toolChanged = !before || before->annotationUIData.toolState != ui.toolState;
    const bool selectionChanged = !before || before->annotationUIData.selectedTopic != ui.selectedTopic;
    State next = m_State;
    if (!on)
        next = State::Disabled;
    else if (selectionChanged || toolChanged)
        next = ui.selectedTopic ? State::TopicSelected : State::Default;
    if (toolChanged || before->annotationUIData.filterIndex != ui.filterIndex)
        RebuildMarkers();
    SetState(next);
    ApplySelection();
    if (ui.gotoViewTopic() && (!before || ui.hasGotoViewTopicChanged(before->annotationUIData)))
        GoToView(*ui.gotoViewTopic());
}

void Annotations3DUIController::SetState(State state) {
    const State previous = std::exchange(m_State, state);
    if (previous == state)
        return;
    // Leaving a move puts the marker back where it stood; leaving a placement ends the new topic.
    if (previous == State::TopicInEdition && m_EditedTopic)
        EndEdition();
    if (previous == State::TopicInCreation && m_Panel && m_Panel->IsCreatingTopic())
        m_Panel->Cancel();
    switch (state) {
    case State::Disabled:
        HookSelect(false);
        if (m_DraftMarker)
            m_DraftMarker->SetActive(false);
        AnnotationsOutlineGlobalSettings::Reset();
        break;
    case State::Default:
        HookSelect(true);
        if (m_DraftMarker)
            m_DraftMarker->SetActive(false);
        ApplySelection();
        break;
    case State::TopicInCreation:
        if (m_DraftMarker)
            m_DraftMarker->SetActive(true);
        break;
    case State::TopicSelected:
        HookSelect(true);
        ApplySelection();
        break;
    case State::TopicInEdition:
        break;
    }
}

void Annotations3DUIController::ShowStatusLater(StatusMessageData status) {
    GetScene().Defer(*this,
                     [status = std::move(status)] { Dispatcher::Dispatch(ActionTypes::SetStatusWithType, status); });
}

void Annotations3DUIController::RebuildMarkers() {
    const UIStateManager& store = UIStateManager::current();
    const auto& user = store.sessionStateData().sessionState.user;
    const bool on = m_CachedExternalToolStateData &&
                    m_CachedExternalToolStateData->annotationUIData.toolState == AnnotationUIData::ToolState::On;
    std::set<std::int64_t> shown;
    // Without the topics of a project (it closed, or has not loaded) no topic made here can still be on its way.
    if (store.annotationData().topics.IsMissing())
        m_PendingTopics.clear();
    if (on && user) {
        const AnnotationData filtered = AnnotationUIData::Filter(
            m_CachedExternalToolStateData->annotationUIData.filterIndex, store.annotationData(), user->UserId);
        std::vector<TopicPtr> topics = filtered.topics.ToVector();
        // Made by this viewer, and not yet brought by the feed.
        std::erase_if(m_PendingTopics, [&](const auto& entry) {
            return std::ranges::any_of(store.annotationData().topics,
                                       [&](const TopicPtr& topic) { return topic->Id == entry.first; });
        });
        if (m_CachedExternalToolStateData->annotationUIData.filterIndex !=
            AnnotationUIData::FilterType::ResolvedComments) {
            for (const auto& [id, topic] : m_PendingTopics)
                topics.push_back(topic);
        }
        for (const TopicPtr& topic : topics) {
            shown.insert(topic->Id);
            auto& marker = m_TopicIndicators[topic->Id];
            if (marker) {
                if (marker->topic() != topic)
                    marker->SetTopic(topic);
                continue;
            }
            SceneObject& object = Owner().CreateChild("Annotation " + std::to_string(topic->Id));
            AddBadge(object);
            auto& indicator = object.Add<AnnotationsIndicatorController>();
            indicator.colorOf = [](int index) { return UIStateManager::current().stateData().PaletteColor(index); };
            indicator.Initialize(topic, store.objectTracker());
            marker = indicator;
        }
    }
    std::erase_if(m_TopicIndicators, [&](auto& entry) {
        if (shown.contains(entry.first) && entry.second)
            return false;
        if (entry.second)
            entry.second->Owner().Destroy();
        return true;
    });
    ApplySelection();
}

void Annotations3DUIController::ApplySelection() {
    const std::optional<std::int64_t> selected =
        m_CachedExternalToolStateData ? m_CachedExternalToolStateData->annotationUIData.selectedTopic : std::nullopt;
    // Deselect first, so that the selected marker's outline request is the one that stays.
    for (const auto& [id, marker] : m_TopicIndicators) {
        if (marker && marker->IsSelected() && selected != id)
            marker->SetSelected(false);
    }
    if (!IsPlacing())
        AnnotationsOutlineGlobalSettings::Reset();
    // Also for a marker that already was selected, whose outline request the reset just cleared.
    for (const auto& [id, marker] : m_TopicIndicators) {
        if (marker && selected == id)
            marker->SetSelected(true);
    }
}

void Annotations3DUIController::BlockTeleport() {
    RestartRoutine(m_DoubleClickCooldownRoutine, TeleportCooldown());
}

Routine Annotations3DUIController::TeleportCooldown() {
    // A tap that selects a marker must not also carry the camera to the point behind it, nor a double tap to view.
    InputActionAsset& actions = GetScene().System<Input>().Actions();
    std::vector<InputAction*> blocked;
    for (const char* name : {"Navigation/Teleport Action", "Navigation/TouchTeleport Action"}) {
        InputAction* action = nullptr;
        try {
            action = &actions.Find(name);
        } catch (const std::out_of_range&) {
            continue; // a scene without navigation
        }
        if (action->IsEnabled()) {
            action->SetEnabled(false);
            blocked.push_back(action);
        }
    }
    m_BlockedTeleports.insert(m_BlockedTeleports.end(), blocked.begin(), blocked.end());
    co_await Seconds{k_DoubleTapTime};
    for (InputAction* action : std::exchange(m_BlockedTeleports, {}))
        action->SetEnabled(true);
}

void Annotations3DUIController::OnModelTapped(Vec2 screenPoint, std::optional<double> time) {
    // In VR the trigger taps, along the controller's ray.
    if (!m_Camera || m_VREnabled)
        return;
    const Ray ray = m_Camera->camera().ScreenRay(screenPoint);
    HandleTap(ray, ray, time.value_or(Time().unscaledNow));
}

void Annotations3DUIController::OnVRSelect() {
    if (!m_VREnabled)
        return;
    // Pointed at the interface, the trigger presses it: no marker, no model, and the selection stays, so that the
    // panel's own buttons can be used.
    const std::optional<Ray> ray = ControllerRay();
    if (!ray || ControllerOnInterface())
        return;
    HandleTap(*ray, ray, Time().unscaledNow);
}

void Annotations3DUIController::HandleTap(const Ray& markerRay, const std::optional<Ray>& modelRay, double time) {
    if (!m_CachedExternalToolStateData || !m_Panel)
        return;
    const AnnotationUIData& ui = m_CachedExternalToolStateData->annotationUIData;
    const UIStateManager& store = UIStateManager::current();
    const double sinceLast = time - std::exchange(m_LastSelectionTime, time);
    switch (m_State) {
    case State::Disabled:
        return;
    case State::Default: {
        // A marker under the finger selects its topic: the ray meets the markers' layer only.
        if (const std::optional<std::int64_t> id = PickMarker(markerRay)) {
            BlockTeleport();
            AnnotationUIData data = ui;
            data.selectedTopic = id;
            Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
            return;
        }
        if (!modelRay)
            return;
        if (store.annotationData().isReadOnly) {
            AnnotationsOutlineGlobalSettings::Reset();
            Dispatcher::Dispatch(ActionTypes::SetStatusMessage,
                                 std::string(AnnotationPanelUIController::k_ReadOnlyText));
            return;
        }
        const std::optional<AnnotationPlacement> placement = PlacementAlong(*modelRay);
        if (!placement)
            return;
        SetState(State::TopicInCreation);
        m_Panel->BeginNewTopic(*placement);
        return;
    }
    case State::TopicInCreation:
        // In VR a pull on the marker being placed is taken to carry it instead.
        if (m_VREnabled && HitsDraftMarker(markerRay))
            return;
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        SetState(State::Default);
        return;
    case State::TopicSelected: {
        AnnotationUIData data = ui;
        if (sinceLast >= k_DoubleTapTime) {
            // A single tap, wherever it lands, lets the selected topic go.
            data.selectedTopic.reset();
        } else if (store.walkStateData().walkEnabled) {
            // The second tap of a double tap goes to the selected topic's view, except in walk mode.
            Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
            Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string(k_WalkModeText));
            return;
        } else {
            data.SetGotoViewTopic(ui.selectedTopic);
        }
        Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
        return;
    }
    case State::TopicInEdition:
        // Gives the move up, as the panel's Cancel does.
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
        m_Panel->Cancel();
        return;
    }
}

void Annotations3DUIController::FindController() {
    if (m_RightController && m_Rig)
        return;
    SceneObject* rig = GetScene().FindObject("XR Rig");
    XRRig* found = rig ? rig->Find<XRRig>() : nullptr;
    if (!found)
        return;
    m_Rig = *found;
    m_RightController = found->Hand(XRNode::RightHand);
    if (XRRay* ray = m_RightController->Find<XRRay>())
        m_ControllerRay = *ray;
}

std::optional<Ray> Annotations3DUIController::ControllerRay() {
    FindController();
    if (!m_RightController)
        return std::nullopt;
    return Ray{m_RightController->Position(), m_RightController->Forward()};
}

bool Annotations3DUIController::ControllerOnInterface() const {
    if (!m_ControllerRay || !m_ControllerRay->UIHit())
        return false;
    const Widget* widget = m_ControllerRay->UIHit()->widget;
    // The sheet that catches what no control takes is the scene's, not the interface's.
    return widget && widget->Owner().Tag() != "Orphan" && !widget->Owner().Find<OrphanUIController>();
}

void Annotations3DUIController::UpdateInstruction() {
    // With the tool on and nothing selected, placed or moved, the status line says what a tap does. It is put up a
    // frame after the change that calls for it, and taken down only by the change that ends it.
    const bool idle = m_State == State::Default && !UIStateManager::current().annotationData().isReadOnly;
    if (idle == m_ShowsInstruction)
        return;
    m_ShowsInstruction = idle;
    if (idle)
        Dispatcher::Dispatch(ActionTypes::SetStatusWithType,
                             StatusMessageData{.type = StatusMessageType::Instruction, .text = k_PlaceText});
    else
        Dispatcher::Dispatch(ActionTypes::ClearStatus);
}

void Annotations3DUIController::OnUpdate() {
    UpdateInstruction();
    if (!m_VREnabled || !m_Panel || !m_DraftMarker || !m_DraftMarker->IsActive())
        return;
    // While placing or moving, the held trigger carries the marker along the controller's ray.
    if (!m_Select || !m_Select->IsPressed() || ControllerOnInterface())
        return;
    const std::optional<Ray> ray = ControllerRay();
    const std::optional<AnnotationPlacement> placement = ray ? PlacementAlong(*ray) : std::nullopt;
    if (!placement)
        return;
    if (m_State == State::TopicInCreation) {
        m_Panel->MoveNewTopic(*placement);
    } else if (m_State == State::TopicInEdition) {
        m_MovedPlacement = placement;
        m_Panel->ForceDirty(true);
    }
}

void Annotations3DUIController::HookSelect(bool on) {
    if (!on) {
        m_SelectSubscription = {};
        if (m_Select)
            m_Select->SetEnabled(false);
        m_Select = nullptr;
        return;
    }
    if (m_Select)
        return;
    try {
        m_Select = &GetScene().System<Input>().Actions().Find("AnnotationsTool/Select");
    } catch (const std::out_of_range&) {
        return; // a scene without the tool's actions
    }
    m_Select->SetEnabled(true);
    m_SelectSubscription = m_Select->performed.Subscribe([this](const ActionContext&) { OnVRSelect(); });
}

std::optional<std::int64_t> Annotations3DUIController::PickMarker(const Ray& ray) {
    const std::optional<RayHit> hit =
        GetScene().System<Physics>().CastRay(ray, CastFilter{.layers = MaskOf(m_AnnotationToolsLayer)});
    if (!hit)
        return std::nullopt;
    // The nearest marker among the parents of what was hit.
    for (const SceneObject* object = hit->object.Get(); object; object = object->Parent()) {
        if (const auto* marker = object->Find<AnnotationsIndicatorController>())
            return marker->topic() ? std::optional(marker->topic()->Id) : std::nullopt;
    }
    return std::nullopt;
}

bool Annotations3DUIController::HitsDraftMarker(const Ray& ray) {
    const std::optional<RayHit> hit =
        GetScene().System<Physics>().CastRay(ray, CastFilter{.layers = MaskOf(m_AnnotationToolsLayer)});
    for (const SceneObject* object = hit ? hit->object.Get() : nullptr; object; object = object->Parent())
        if (object == m_DraftMarker.Get())
            return true;
    return false;
}

std::optional<AnnotationPlacement> Annotations3DUIController::PlacementAt(Vec2 screenPoint) {
    if (!m_Camera)
        return std::nullopt;
    return PlacementAlong(m_Camera->camera().ScreenRay(screenPoint));
}

std::optional<AnnotationPlacement> Annotations3DUIController::PlacementAlong(const Ray& ray) {
    const auto& picker = UIStateManager::current().projectStateData().teleportPicker;
    if (!picker || !m_Camera)
        return std::nullopt;
    std::vector<PickResult> hits;
    if (m_VREnabled)
        picker->VRPick(ray, hits);
    else
        picker->Pick(ray, hits);
    // The markers' own badges are not part of the model.
    const auto hit = std::ranges::find_if(hits, [this](const PickResult& result) {
        return result.object && result.object->GetLayer() != m_AnnotationToolsLayer;
    });
    if (hit == hits.end())
        return std::nullopt;
    AnnotationsOutlineGlobalSettings::SetObject(*hit->object);

    // The instance whose object was hit, if the hit is on a streamed one.
    SceneObject* instance = hit->object.Get();
    const auto isInstance = [](const SceneObject& object) {
        const SyncObjectBinding* binding = object.Find<SyncObjectBinding>();
        return binding && binding->streamKey.key.IsKeyFor<SyncObjectInstance>();
    };
    while (instance && !isInstance(*instance))
        instance = instance->Parent();
    std::optional<Mat4> centre;
    std::string sourceId;
    std::string syncObjectId;
    if (instance) {
        const auto& key = instance->Get<SyncObjectBinding>().streamKey;
        if (const auto local = AnnotationsIndicatorController::LocalCentreOf(*instance)) {
            centre = AnnotationPose::CentreFrame(Owner().WorldToLocal() * instance->LocalToWorld(), *local);
            sourceId = key.source;
            syncObjectId = key.key.Name;
        }
    }
    const AnnotationPose::Frame view = CurrentView();
    // The marker faces the camera, upright as the camera is; a camera on the point itself leaves it unturned.
    const Vec3 point = Owner().PointToLocal(hit->hit.point);
    const Vec3 towardCamera = view.position - point;
    const AnnotationPose::Frame marker{point, glm::dot(towardCamera, towardCamera) > 1e-10f
                                                  ? LookRotation(towardCamera, view.rotation * k_Up)
                                                  : k_NoRotation};
    m_DraftMarker->SetLocalPosition(marker.position);
    return AnnotationPose::Placement(marker, view, centre, sourceId, syncObjectId);
}

void Annotations3DUIController::GoToView(std::int64_t topicId) {
    const auto found = m_TopicIndicators.find(topicId);
    if (found == m_TopicIndicators.end() || !found->second || !m_Camera)
        return;
    const AnnotationPose::Frame view = found->second->ComputeCameraPositionAndRotation();
    const Vec3 position = Owner().PointToWorld(view.position);
    FindController();
    if (m_VREnabled && m_Rig) {
        // The head lands on the view, upright, and the rig turns until the head faces the marker.
        m_Rig->MoveCameraToWorldLocation(position);
        const Vec3 up = m_Rig->Owner().Up();
        const auto flat = [&](Vec3 v) { return v - up * glm::dot(v, up); };
        const Vec3 from = flat(m_Rig->CameraObject().Forward());
        const Vec3 to = flat(found->second->Owner().Position() - position);
        if (glm::length(from) > 1e-4f && glm::length(to) > 1e-4f) {
            const float angle = std::atan2(glm::dot(up, glm::cross(from, to)), glm::dot(from, to));
            m_Rig->RotateAroundCameraUsingRigUp(glm::degrees(angle));
        }
        return;
    }
    m_Camera->SetMovePosition(position, Normalized(Owner().Rotation() * view.rotation));
}

} // namespace Quarn
