/*
 * Turns the controller's pose into a pick per frame, and a press into a selection. Store events
 * decide whether picking is on and supply the picker and the user's id; OnUpdate fills m_Results
 * and places the marker; OnSelect works from those results, without a pick of its own. The marker
 * and the results therefore have to change together, and an empty m_Results means that there is
 * nothing to select.
 */
#include "navigation/vr/VRSelector.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/xr/XRRay.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

VRSelector::VRSelector(SceneObject& controller, XRRay& ray, SceneObject& marker)
    : m_Controller(&controller), m_Ray(&ray), m_Marker(&marker) {
    marker.SetActive(false);
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& s) { OnStateChanged(s); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { m_ObjectPicker = project.objectPicker; });
    // The id has two sources and the later event wins: a session without a user empties it, while
    // an empty id from the room is ignored.
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe([this](const UISessionStateData& session) {
        const auto& user = session.sessionState.user;
        m_CurrentUserId = user ? user->UserId : std::string();
    });
    m_Subscriptions +=
        UIStateManager::roomConnectionStateChanged.Subscribe([this](const RoomConnectionStateData& room) {
            const std::string& id = room.localUser.matchmakerId;
            if (!id.empty() && id != m_CurrentUserId)
                m_CurrentUserId = id;
        });
    m_Subscriptions += UIStateManager::externalToolChanged.Subscribe(
        [this](const ExternalToolStateData& tools) { OnToolsChanged(tools); });
    InputAction& select = GetScene().System<Input>().Actions().Find("VR/Select");
    select.SetEnabled(true);
    m_Subscriptions += select.performed.Subscribe([this](const ActionContext&) { OnSelect(); });
}

VRSelector::~VRSelector() = default;

void VRSelector::ShowMarker(bool shown) {
    if (m_Marker)
        m_Marker->SetActive(shown);
}

void VRSelector::CleanCache() {
    m_Results.clear();
    if (m_ObjectPicker)
        m_ObjectPicker->CleanCache();
}

void VRSelector::OnStateChanged(const UIStateData& state) {
    m_IsVREnabled = state.VREnable;
    m_IsSelectToolActive = state.toolState.activeTool == ToolType::SelectTool;
    m_CanSelect = m_IsSelectToolActive || m_IsMeasureToolEnabled || m_IsAnnotationToolEnabled;
    if (!m_CanSelect)
        CleanCache();
    ShowMarker(m_CanSelect);
}

void VRSelector::OnToolsChanged(const ExternalToolStateData& tools) {
    // Nothing is cached while VR is off, so the first report after it goes on is compared with the
    // state last seen in VR.
    if (!m_IsVREnabled)
        return;
    const MeasureToolStateData& measure = tools.measureToolStateData;
    // An empty cache lets the first report through; later ones count when toolState changes, not
    // for other measure data.
    if (!m_CachedMeasureTool || m_CachedMeasureTool->toolState != measure.toolState) {
        m_IsMeasureToolEnabled = measure.toolState;
        // One tool going off leaves picking on for the others.
        m_CanSelect = m_IsSelectToolActive || m_IsMeasureToolEnabled || m_IsAnnotationToolEnabled;
        ShowMarker(m_CanSelect);
        if (!m_CanSelect)
            CleanCache();
        m_CachedMeasureTool = measure;
    }
    const AnnotationUIData::ToolState annotation = tools.annotationUIData.toolState;
    if (m_CachedAnnotationTool != annotation) {
        m_IsAnnotationToolEnabled = annotation == AnnotationUIData::ToolState::On;
        m_CanSelect = m_IsSelectToolActive || m_IsMeasureToolEnabled || m_IsAnnotationToolEnabled;
        ShowMarker(m_CanSelect);
        if (!m_CanSelect)
            CleanCache();
        m_CachedAnnotationTool = annotation;
    }
}

void VRSelector::OnUpdate() {
    if (!m_CanSelect || !m_Controller)
        return;
    const Ray ray{m_Controller->Position(), m_Controller->Forward()};
    // Hidden and cleared before the checks below, so that a ray on a widget leaves nothing for
    // OnSelect to take.
    ShowMarker(false);
    m_Results.clear();
    if (m_Ray && m_Ray->UIHit()) {
        const Widget* widget = m_Ray->UIHit()->widget;
        // A hit on a widget whose owner is tagged "Orphan" does not block the pick into the model.
        if (!widget || widget->Owner().Tag() != "Orphan")
            return;
    }
    if (m_ObjectPicker)
        m_ObjectPicker->VRPick(ray, m_Results);
    if (!m_Results.empty() && m_Marker) {
        m_Marker->SetPosition(m_Results.front().hit.point);
        ShowMarker(true);
    }
}

void VRSelector::OnSelect() {
    // With selection off the results are stale: they were cleared when it went off.
    if (!m_CanSelect || m_Results.empty() || !m_Marker) {
        // A press that misses forgets the spot, so the next one starts at the front object again.
        m_PreviousPoint.reset();
        m_PreviousObject.Reset();
        return;
    }
    std::vector<Handle<SceneObject>> objects;
    for (const PickResult& result : m_Results)
        objects.push_back(result.object);
    const Vec3 point = m_Marker->Position();
    ObjectSelectionInfo selection;
    if (m_PreviousPoint && glm::distance(*m_PreviousPoint, point) <= tolerance && objects.front() == m_PreviousObject &&
        m_PreviousObject) {
        // With A, B and C under the ray, the first press sends A alone with index 0; the next ones
        // at that spot send all three with index 1, 2 and then 0.
        m_Index = (m_Index + 1) % static_cast<int>(objects.size());
        selection.selectedObjects = objects;
    } else {
        m_Index = 0;
        selection.selectedObjects = std::vector{objects.front()};
    }
    selection.currentIndex = m_Index;
    selection.userId = m_CurrentUserId;
    selection.colorId = 0;
    if (!m_IsMeasureToolEnabled && !m_IsAnnotationToolEnabled)
        Dispatcher::Dispatch(ActionTypes::SelectObjects, selection);
    // Recorded even when a measure or annotation tool held back the dispatch, so presses made then
    // count for the stepping too.
    m_PreviousPoint = point;
    m_PreviousObject = objects.front();
}

} // namespace Quarn
