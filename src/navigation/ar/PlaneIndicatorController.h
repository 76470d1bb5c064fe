#pragma once

#include "app/state/records/UIARStateData.h"
#include "app/state/records/UIProjectStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class Camera;
class MeshVisual;
class Widget;

/// The corner of the wall-based placement, drawn as a beam that rises from it.
class AnchorPoint final : public Component {
public:
    explicit AnchorPoint(SceneObject& beam, SceneObject* foot = nullptr) : m_Beam(&beam), m_Foot(foot) {}

    float beamHeight() const;
    /// The beam's height, and as high its middle, so that it stands on the corner.
    void setBeamHeight(float height);
    /// The beam's width and the size of its foot, which the indicators keep the same on the screen at any distance.
    void SetThickness(float width);

private:
    Handle<SceneObject> m_Beam;
    Handle<SceneObject> m_Foot;
};

/// Shows what the wall-based placement has picked: the model's walls (or the detected walls) with a marker on the
/// screen each, and the corner where they meet the floor.
class PlaneIndicatorController final : public Component {
public:
    static constexpr float k_BeamHeightFactor = 1.5f;

    struct Parts {
        Handle<SceneObject> modelPlanesRoot;
        Handle<SceneObject> arPlanesRoot;
        Handle<Widget> planeAIndicator;
        Handle<Widget> planeBIndicator;
        Handle<AnchorPoint> anchorPointIndicator;
    };

    PlaneIndicatorController(Camera& camera, Parts parts);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnARStateChanged(const UIARStateData& ar);
    void OnProjectStateChanged(const UIProjectStateData& project);
    void Refresh();
    void Show(Widget* marker, bool shown) const;
    void PlaceMarker(Widget* marker, const Vec3& world) const;

    Handle<Camera> m_Camera;
    Parts m_Parts;
    std::optional<ARToolStateData> m_CachedARToolStateData;
    std::optional<ARPlacementStateData> m_CachedARPlacementStateData;
    std::optional<UIProjectStateData> m_CachedProjectStateData;
    Handle<MeshVisual> m_MeshRendererA;
    Handle<MeshVisual> m_MeshRendererB;
    Vec3 m_HitpointA{0};
    Vec3 m_HitpointB{0};
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
