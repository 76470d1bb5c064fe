#pragma once

#include "app/state/LastSeen.h"
#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/records/CameraOptionData.h"
#include "app/state/records/NavigationState.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"

namespace Quarn {

class FreeFlyCamera;
class TeleportMarker;
class UITeleportController;
struct UIProjectStateData;

/// Steers the rig for the store and the buttons: the home view, the fixed views, focus, and the choice of a place to
/// start walking from. `OrbitInput` does the same for the pointer and the keys.
class OrbitModeUIController final : public Component, public IOrbitController {
public:
    OrbitModeUIController(FreeFlyCamera& camera, UITeleportController& teleportController);

    CameraTransformInfo ResetCamera() override;
    /// Centres the view on the selected object, if there is one.
    void Focus();

    /// Puts the target marker on the surface under the pointer, and tells whether there is one.
    /// @param placementMeshActive whether the marker is to show
    /// @param teleport whether to go there too
    bool OnGetTeleportTarget(bool placementMeshActive, bool teleport);
    /// Where the marker last met a surface.
    Vec3 GetWalkReticlePosition() const;

private:
    void OnNavigationState(const NavigationState& state);
    void OnCameraOptions(const CameraOptionData& options);
    void OnProjectStateChanged(const UIProjectStateData& project);

    Handle<FreeFlyCamera> m_Camera;
    Handle<UITeleportController> m_TeleportController;
    Handle<TeleportMarker> m_Marker;
    Bounds m_InitialCameraBounds;
    LastSeen<NavigationState> m_CachedNavigationState;
    CameraOptionData m_CachedCameraOptionData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
