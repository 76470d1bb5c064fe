#include "annotations/markers/Annotations3DUIController.h"

#include "annotations/markers/AnnotationsIndicatorController.h"
#include "annotations/ui/AnnotationPanelUIController.h"
#include "app/shell/input/OrphanUIController.h"
#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "streaming/import/SyncObjectBinding.h"
#include "streaming/picking/SpatialSelector.h"

#include <set>

namespace Quarn {
namespace {

constexpr float k_MarkerSize = 0.8f;
/// In screen pixels, about half a fingertip.
constexpr float k_MarkerTapRadius = 24;

} // namespace

Annotations3DUIController& Annotations3DUIController::Build(SceneObject& placementRoot, FreeFlyCamera& camera,
                                                            AnnotationPanelUIController& panel) {
    SceneObject& root = placementRoot.CreateChild("AnnotationsRoot");
    return root.Add<Annotations3DUIController>(camera, panel);
}

Annotations3DUIController::Annotations3DUIController(FreeFlyCamera& camera, AnnotationPanelUIController& panel)
    : m_Camera(camera), m_Panel(panel), m_MarkerMesh(Primitives::Sphere()) {
    SceneObject& draft = Owner().CreateChild("New Annotation");
    MaterialPtr material = Material::Create("Unlit/Opaque");
    material->SetColor("_Color", Color{1, 1, 1, 1});
    draft.Add<MeshVisual>(m_MarkerMesh, std::move(material)).SetCastsShadows(false);
    draft.SetLocalScale(Vec3(k_MarkerSize));
    draft.SetActive(false);
    m_DraftMarker = draft;
    m_Subscriptions += panel.newTopicEnded.Subscribe([this] {
        if (m_DraftMarker)
            m_DraftMarker->SetActive(false);
    });
    m_Subscriptions += OrphanUIController::onPointerClick.Subscribe([this](const PointerEvent& event) {
        if (event.clickCount == 1)
            OnModelTapped(event.position);
    });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe(
        [this](const ExternalToolStateData& data) { OnExternalToolChanged(data); });
    m_Subscriptions += UIStateManager::annotationDataChanged.Subscribe([this] { RebuildMarkers(); });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this] {
        // Palette colours arrive with sign-in.
        for (const auto& [id, marker] : m_TopicIndicators) {
            if (marker)
                marker->SetSelected(marker->IsSelected());
        }
    });
}

void Annotations3DUIController::OnExternalToolChanged(const ExternalToolStateData& data) {
    if (m_CachedExternalToolStateData == data)
        return;
    const auto before = std::exchange(m_CachedExternalToolStateData, data);
    const AnnotationUIData& ui = data.annotationUIData;
    if (!before || before->annotationUIData.toolState != ui.toolState ||
        before->annotationUIData.filterIndex != ui.filterIndex)
        RebuildMarkers();
    ApplySelection();
    if (ui.gotoViewTopic() && (!before || ui.hasGotoViewTopicChanged(before->annotationUIData)))
        GoToView(*ui.gotoViewTopic());
}

void Annotations3DUIController::RebuildMarkers() {
    const UIStateManager& store = UIStateManager::current();
    const auto& user = store.sessionStateData().sessionState.user;
    const bool on = m_CachedExternalToolStateData &&
                    m_CachedExternalToolStateData->annotationUIData.toolState == AnnotationUIData::ToolState::On;
    std::set<std::int64_t> shown;
    if (on && user) {
        const AnnotationData filtered = AnnotationUIData::Filter(
            m_CachedExternalToolStateData->annotationUIData.filterIndex, store.annotationData(), user->UserId);
        for (const TopicPtr& topic : filtered.topics) {
            shown.insert(topic->Id);
            auto& marker = m_TopicIndicators[topic->Id];
            if (marker) {
                if (marker->topic() != topic)
                    marker->SetTopic(topic);
                continue;
            }
            SceneObject& object = Owner().CreateChild("Annotation " + std::to_string(topic->Id));
            MaterialPtr material = Material::Create("Unlit/Opaque");
            object.Add<MeshVisual>(m_MarkerMesh, std::move(material)).SetCastsShadows(false);
            object.SetLocalScale(Vec3(k_MarkerSize));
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
    for (const auto& [id, marker] : m_TopicIndicators) {
        if (marker && marker->IsSelected() != (selected == id))
            marker->SetSelected(selected == id);
    }
}

void Annotations3DUIController::OnModelTapped(Vec2 screenPoint) {
    if (!m_CachedExternalToolStateData || !m_Panel || !m_Camera)
        return;
    const AnnotationUIData& ui = m_CachedExternalToolStateData->annotationUIData;
    if (ui.toolState != AnnotationUIData::ToolState::On)
        return;
    const UIStateManager& store = UIStateManager::current();
    // A marker under the finger selects its topic.
    const Camera& lens = m_Camera->camera();
    for (const auto& [id, marker] : m_TopicIndicators) {
        if (!marker)
            continue;
        const Vec3 onScreen = lens.WorldToScreen(marker->Owner().Position());
        if (onScreen.z > 0 && glm::distance(Vec2(onScreen), screenPoint) <= k_MarkerTapRadius) {
            AnnotationUIData data = ui;
            data.selectedTopic = id;
            Dispatcher::Dispatch(ActionTypes::SetAnnotationUIToolOptions, data);
            return;
        }
    }
    if (ui.selectedTopic)
        return;
    if (store.annotationData().isReadOnly) {
        Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string(AnnotationPanelUIController::k_ReadOnlyText));
        return;
    }
    const auto& picker = store.projectStateData().teleportPicker;
    if (!picker)
        return;
    std::vector<PickResult> hits;
    picker->Pick(m_Camera->camera().ScreenRay(screenPoint), hits);
    if (hits.empty() || !hits.front().object)
        return;

    // The instance whose object was hit, if the hit is on a streamed one.
    SceneObject* instance = hits.front().object.Get();
    while (instance && !instance->Find<SyncObjectBinding>())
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
    const SceneObject& camera = m_Camera->Owner();
    const Quat toRoot = glm::inverse(Owner().Rotation());
    const AnnotationPose::Frame marker{Owner().PointToLocal(hits.front().hit.point), k_NoRotation};
    const AnnotationPose::Frame view{Owner().PointToLocal(camera.Position()), Normalized(toRoot * camera.Rotation())};
    m_DraftMarker->SetLocalPosition(marker.position);
    m_DraftMarker->SetActive(true);
    m_Panel->BeginNewTopic(AnnotationPose::Placement(marker, view, centre, sourceId, syncObjectId));
}

void Annotations3DUIController::GoToView(std::int64_t topicId) {
    const auto found = m_TopicIndicators.find(topicId);
    if (found == m_TopicIndicators.end() || !found->second || !m_Camera)
        return;
    const AnnotationPose::Frame view = found->second->ComputeCameraPositionAndRotation();
    m_Camera->SetMovePosition(Owner().PointToWorld(view.position), Normalized(Owner().Rotation() * view.rotation));
}

} // namespace Quarn
