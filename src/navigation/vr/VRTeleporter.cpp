/*
 * Runs two states on the held value of the teleport action: the first update with it held bends
 * the ray, the following ones pick along the arc, and the release makes the ray straight again.
 * Select presses arrive by event and use the target that the last pick left in m_Marker and
 * m_HasTarget. The destination goes out through the store, not straight to the rig.
 */
#include "navigation/vr/VRTeleporter.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRRay.h"
#include "engine/xr/XRRig.h"
#include "platform/Log.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

VRTeleporter::VRTeleporter(XRRay& ray, XRRig& rig, SceneObject& landingMarker)
    : m_Ray(&ray),
      m_Rig(&rig),
      m_Marker(&landingMarker),
      m_TeleportAction(GetScene().System<Input>().Actions().Find("VR/Teleport")) {
    landingMarker.SetActive(false);
    m_Subscriptions += UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_CanTeleport = state.toolState.activeTool != ToolType::SelectTool; });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { m_ObjectPicker = project.teleportPicker; });
    m_Subscriptions +=
        GetScene().System<Input>().Actions().Find("VR/Select").performed.Subscribe([this](const ActionContext&) {
            OnSelect();
        });
}

VRTeleporter::~VRTeleporter() = default;

void VRTeleporter::OnUpdate() {
    const bool held = m_TeleportAction.ReadValue<float>() > 0;
    if (m_IsTeleporting) {
        if (held)
            UpdateTarget();
        else
            StopTeleporting();
    } else if (held && m_CanTeleport) {
        // m_CanTeleport counts for the start of an arc: a change to the select tool during the
        // hold leaves the arc up, but OnSelect then refuses to go.
        StartTeleporting();
    }
}

void VRTeleporter::StartTeleporting() {
    if (!m_Ray)
        return;
    m_Ray->lineType = XRRay::LineType::ProjectileCurve;
    m_Ray->velocity = k_MaxVelocity;
    // The arc starts with a velocity of 50 and an acceleration of 30, until UpdateTarget fits both
    // to the first hit.
    m_Ray->acceleration = 0.6f * k_MaxVelocity;
    m_Ray->sampleFrequency = 40;
    // An arc sweeping over a widget must not operate it; StopTeleporting turns this on again.
    m_Ray->enableUIInteraction = false;
    m_Ray->overrideLineLength = false;
    m_IsTeleporting = true;
}

void VRTeleporter::StopTeleporting() {
    if (m_Marker)
        m_Marker->SetActive(false);
    m_HasTarget = false;
    if (m_Ray) {
        m_Ray->lineType = XRRay::LineType::StraightLine;
        m_Ray->maxRaycastDistance = k_MaxRaycastDistance;
        m_Ray->enableUIInteraction = true;
        m_Ray->overrideLineLength = true;
    }
    m_IsTeleporting = false;
}

void VRTeleporter::UpdateTarget() {
    if (!m_Ray || !m_Ray->TryGetLinePoints(m_LinePoints)) {
        Log::Error("[VRTeleporter] could not read the points of the controller's ray");
        return;
    }
    if (m_LinePoints.size() > XRRay::k_MaxLinePoints)
        m_LinePoints.resize(XRRay::k_MaxLinePoints);
    // Dropped before the new pick, so an arc that hits nothing leaves no place to go.
    m_HasTarget = false;
    if (m_Marker)
        m_Marker->SetActive(false);
    m_Results.clear();
    if (m_ObjectPicker)
        m_ObjectPicker->Pick(std::span<const Vec3>(m_LinePoints), m_Results);
    if (m_Results.empty() || !m_Marker || !m_Rig)
        return;
    m_Marker->SetPosition(m_Results.front().hit.point);
    m_Marker->SetActive(true);
    m_HasTarget = true;
    // The next arc is fitted to this distance: a landing point 10 away gives a velocity of 15 and
    // an acceleration of 9.
    const float velocity = 1.5f * glm::distance(m_Rig->CameraObject().Position(), m_Marker->Position());
    m_Ray->velocity = velocity;
    m_Ray->acceleration = 0.6f * velocity;
}

void VRTeleporter::OnSelect() {
    // Only a point that the arc hit in this frame is a place to go: a hidden marker stands where it last was.
    if (!m_CanTeleport || !m_IsTeleporting || !m_HasTarget || !m_Marker || !m_Rig)
        return;
    // With a camera offset of 1.6 the destination lies 0.4 above the marker.
    const Vec3 destination = m_Marker->Position() + Vec3(0, m_Rig->CameraYOffset() / 4, 0);
    Dispatcher::Dispatch(ActionTypes::Teleport, destination);
}

} // namespace Quarn
