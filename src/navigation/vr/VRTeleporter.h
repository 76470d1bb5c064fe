#pragma once

#include "engine/scene/Component.h"
#include "streaming/picking/PickResult.h"

#include <memory>
#include <vector>

namespace Quarn {

class InputAction;
class SpatialSelector;
class XRRay;
class XRRig;
struct UIProjectStateData;
struct UIStateData;

/// Bends the controller's ray into an arc while "VR/Teleport" is held, marks where the arc lands on the model, and
/// on "VR/Select" asks the store to go there.
class VRTeleporter final : public Component {
public:
    static constexpr float k_MaxRaycastDistance = 30;
    static constexpr float k_MaxVelocity = 50;

    VRTeleporter(XRRay& ray, XRRig& rig, SceneObject& landingMarker);
    ~VRTeleporter() override;

    bool IsTeleporting() const { return m_IsTeleporting; }

private:
    void OnUpdate() override;
    void StartTeleporting();
    void StopTeleporting();
    void UpdateTarget();
    void OnSelect();

    Handle<XRRay> m_Ray;
    Handle<XRRig> m_Rig;
    Handle<SceneObject> m_Marker;
    InputAction& m_TeleportAction;
    std::shared_ptr<SpatialSelector> m_ObjectPicker;
    std::vector<PickResult> m_Results;
    std::vector<Vec3> m_LinePoints;
    /// Set only while the marker stands on a point that the arc hit in this frame.
    bool m_HasTarget = false;
    bool m_CanTeleport = true;
    bool m_IsTeleporting = false;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
