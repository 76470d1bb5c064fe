#include "navigation/teleport/UITeleportController.h"

#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

namespace {

/// Keeps a marker on a floor from fighting with it.
constexpr float k_TargetLift = 0.001f;

} // namespace

UITeleportController::UITeleportController(FreeFlyCamera& camera, Handle<SceneObject> indicatorTemplate,
                                           TeleportSettings settings)
    : m_FreeFlyCamera(camera), m_IndicatorTemplate(std::move(indicatorTemplate)), m_Settings(std::move(settings)) {
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectStateChanged(project); });
    m_Subscriptions += UIStateManager::walkStateChanged.Subscribe([this](const UIWalkStateData& walk) {
        m_WalkEnabled = walk.walkEnabled;
        m_WalkInstruction = walk.instruction;
    });
}

const PickResult* UITeleportController::Pick(const Vec2& screenPoint) {
    m_Results.clear();
    if (!m_TeleportPicker || !m_FreeFlyCamera)
        return nullptr;
    m_TeleportPicker->Pick(m_FreeFlyCamera->camera().ScreenRay(screenPoint), m_Results);
    return m_Results.empty() ? nullptr : &m_Results.front();
}

void UITeleportController::TriggerTeleport(const Vec2& screenPoint) {
    if (m_IsTeleporting)
        return;
    const PickResult* result = Pick(screenPoint);
    if (!result)
        return;
    const Vec3 point = result->hit.point;
    // Back toward where the camera is now, so that the surface is in front of it on arrival.
    const Vec3 towardCamera = Normalized(m_FreeFlyCamera->Owner().Position() - point);
    const Vec3 arrival = point + m_Settings.arrivalOffsetFixed + result->hit.normal * m_Settings.arrivalOffsetNormal +
                         towardCamera * m_Settings.arrivalOffsetRelative;
    Dispatcher::Dispatch(ActionTypes::Teleport, arrival);
}

std::optional<Vec3> UITeleportController::GetTeleportTarget(const Vec2& screenPoint) {
    const PickResult* result = Pick(screenPoint);
    if (!result)
        return std::nullopt;
    return result->hit.point + Vec3(0, k_TargetLift, 0);
}

void UITeleportController::OnProjectStateChanged(const UIProjectStateData& project) {
    m_TeleportPicker = project.teleportPicker;
    const std::optional<Vec3> target = project.teleportTarget;
    const bool isNew = target && (!m_PreviousTarget || !NearlyEqual(*target, *m_PreviousTarget));
    m_PreviousTarget = target;
    // Switched off, as while VR has the screen camera's object off, this glides nothing: a glide would wait and play
    // once the camera is back, over the view it comes back to.
    if (isNew && !m_IsTeleporting && IsLive())
        Depart(*target);
}

void UITeleportController::Depart(const Vec3& destination) {
    m_Source = m_FreeFlyCamera->Owner().Position();
    m_Destination = destination;
    m_Timer = 0;
    m_IsTeleporting = true;
    SceneObject& indicator = m_IndicatorTemplate ? m_IndicatorTemplate->Clone(nullptr) : BuildIndicator();
    indicator.SetActive(true);
    indicator.SetPosition(destination + m_Settings.indicatorOffsetFixed);
    // Upright, turned toward where the camera comes from.
    const Vec3 toSource = m_Source - indicator.Position();
    indicator.SetRotation(FromEuler({0, std::atan2(toSource.x, toSource.z) / k_DegreesToRadians, 0}));
    indicator.SetLocalScale({1, 0, 1});
    m_IndicatorInstance = indicator;
    m_FreeFlyCamera->SetEnabled(false);
}

SceneObject& UITeleportController::BuildIndicator() const {
    // A column of light that rises from the floor at the arrival point and sinks again.
    SceneObject& indicator = GetScene().Create("Teleport Indicator");
    SceneObject& column = indicator.CreateChild("Column");
    column.SetLocal({{0, 1, 0}, k_NoRotation, {0.4f, 2, 0.4f}});
    MaterialPtr material = Material::Create("Unlit/Transparent");
    material->SetColor("_Color", {0.25f, 0.55f, 1, 0.45f});
    column.Add<MeshVisual>(Primitives::Cylinder(), std::move(material));
    return indicator;
}

void UITeleportController::OnUpdate() {
    if (!m_IsTeleporting)
        return;
    m_Timer += Time().delta;
    const float share = std::min(m_Timer / m_Settings.lerpSeconds, 1.0f);
    const float along = std::clamp(m_Settings.distanceOverTime(share), 0.0f, 1.0f);
    m_FreeFlyCamera->Owner().SetPosition(m_Source + (m_Destination - m_Source) * along);
    if (m_IndicatorInstance)
        m_IndicatorInstance->SetLocalScale({1, m_Settings.indicatorSizeOverTime(share), 1});
    // Float sums fall just short of a round figure.
    if (m_Timer >= m_Settings.lerpSeconds - 1e-5f)
        Arrive();
}

void UITeleportController::CancelGlide() {
    if (!m_IsTeleporting || m_WalkEnabled)
        return;
    m_Timer = 0;
    m_IsTeleporting = false;
    m_PreviousTarget.reset();
    if (m_IndicatorInstance)
        m_IndicatorInstance->Destroy();
    m_FreeFlyCamera->SetEnabled(true);
}

void UITeleportController::Arrive() {
    m_Timer = 0;
    m_IsTeleporting = false;
    // The same point may be asked for again.
    m_PreviousTarget.reset();
    if (m_IndicatorInstance)
        m_IndicatorInstance->Destroy();
    if (m_WalkEnabled) {
        Dispatcher::Dispatch(ActionTypes::FinishTeleport, true);
        if (const auto instruction = m_WalkInstruction)
            instruction->Next();
    }
    m_FreeFlyCamera->ResetDesiredPosition();
    m_FreeFlyCamera->SetEnabled(true);
}

} // namespace Quarn
