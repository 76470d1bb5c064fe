#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "streaming/picking/PickResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quarn {

class FreeFlyCamera;
class IWalkInstructionUI;
class SpatialSelector;
struct UIProjectStateData;

/// How a teleport looks.
struct TeleportSettings {
    /// The arrival point stands off the surface toward the camera by this much,
    float arrivalOffsetRelative = 1;
    /// along the surface's normal by this much,
    float arrivalOffsetNormal = 1;
    /// and by this.
    Vec3 arrivalOffsetFixed{0};
    /// From the arrival point to the indicator.
    Vec3 indicatorOffsetFixed{0, -1, 0};
    float lerpSeconds = 1;
    /// The share of the way covered, and the indicator's height, over the share of the time.
    std::function<float(float)> distanceOverTime = [](float t) { return glm::smoothstep(0.0f, 1.0f, t); };
    std::function<float(float)> indicatorSizeOverTime = [](float t) { return 1 - std::abs(2 * t - 1); };
};

/// Glides the camera to each point that the `Teleport` action names, and finds such points under the pointer.
///
/// While it glides the rig is switched off, and a new request is ignored.
class UITeleportController final : public Component {
public:
    /// @param indicatorTemplate is copied to mark the arrival point during the glide; without one, a column of light
    /// marks it
    explicit UITeleportController(FreeFlyCamera& camera, Handle<SceneObject> indicatorTemplate = {},
                                  TeleportSettings settings = {});

    /// Asks to stand in front of the surface at a screen point, if there is one and no teleport is under way.
    void TriggerTeleport(const Vec2& screenPoint);
    /// The surface at a screen point, a hair's breadth higher so that a marker can lie on it.
    std::optional<Vec3> GetTeleportTarget(const Vec2& screenPoint);
    bool IsTeleporting() const { return m_IsTeleporting; }
    /// Ends a glide where the camera stands, and gives the rig back. A glide that starts a walk goes on: the walk's
    /// steps wait for it to arrive.
    void CancelGlide();

private:
    void OnUpdate() override;
    void OnProjectStateChanged(const UIProjectStateData& project);
    const PickResult* Pick(const Vec2& screenPoint);
    void Depart(const Vec3& destination);
    void Arrive();
    SceneObject& BuildIndicator() const;

    Handle<FreeFlyCamera> m_FreeFlyCamera;
    Handle<SceneObject> m_IndicatorTemplate;
    TeleportSettings m_Settings;

    std::shared_ptr<SpatialSelector> m_TeleportPicker;
    std::vector<PickResult> m_Results;
    std::optional<Vec3> m_PreviousTarget;
    bool m_WalkEnabled = false;
    std::shared_ptr<IWalkInstructionUI> m_WalkInstruction;

    bool m_IsTeleporting = false;
    Vec3 m_Source{0};
    Vec3 m_Destination{0};
    float m_Timer = 0;
    Handle<SceneObject> m_IndicatorInstance;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
