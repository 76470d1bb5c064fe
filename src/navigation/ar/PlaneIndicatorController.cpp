/*
 * Keeps the wall markers and the corner beam in step with the AR state of the store. Subscriptions
 * deliver the state, which is cached and compared, and a difference leads to Refresh, which
 * parents the picked planes, shows or hides the markers and sets the beam on the corner. Refresh
 * also leaves behind a hit point or a renderer per wall. OnLateUpdate uses these to move the
 * markers on the screen and to fit the beam's width to the camera's distance.
 */
#include "navigation/ar/PlaneIndicatorController.h"

#include "app/state/UIStateManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "streaming/import/SceneObjectExtension.h"
#include "streaming/picking/PlaneSelectionContext.h"

namespace Quarn {

float AnchorPoint::beamHeight() const {
    return m_Beam ? m_Beam->LocalScale().y : 0;
}

// Height goes into both the local y position and the y scale. With 3, a mesh that reaches one unit
// either side of its middle spans 0 to 6, so its lower end stays on the corner.
void AnchorPoint::setBeamHeight(float height) {
    if (!m_Beam)
        return;
    const Placement local = m_Beam->Local();
    m_Beam->SetLocal(
        {{local.position.x, height, local.position.z}, local.rotation, {local.scale.x, height, local.scale.z}});
}

// Leaves the beam's y scale to setBeamHeight. The foot is three times as wide as the beam: a width
// of 0.05 gives a foot scale of 0.15.
void AnchorPoint::SetThickness(float width) {
    if (m_Beam) {
        const Placement local = m_Beam->Local();
        m_Beam->SetLocalScale({width, local.scale.y, width});
    }
    if (m_Foot)
        m_Foot->SetLocalScale(Vec3(3 * width));
}

PlaneIndicatorController::PlaneIndicatorController(Camera& camera, Parts parts)
    : m_Camera(&camera), m_Parts(std::move(parts)) {}

void PlaneIndicatorController::OnEnable() {
    m_Subscriptions +=
        UIStateManager::arStateChanged.Subscribe([this](const UIARStateData& ar) { OnARStateChanged(ar); });
    m_Subscriptions += UIStateManager::projectStateChanged.Subscribe(
        [this](const UIProjectStateData& project) { OnProjectStateChanged(project); });
    // Changes made while the component was disabled were not received, so the current state is
    // read once here.
    OnARStateChanged(UIStateManager::current().arStateData());
}

void PlaneIndicatorController::OnDisable() {
    m_Subscriptions.Clear();
}

// Both caches are brought up to date before Refresh reads them, and a change in both still leads
// to one Refresh. An empty cache differs from any value, so the first state is taken in too.
void PlaneIndicatorController::OnARStateChanged(const UIARStateData& ar) {
    const bool toolsChanged = m_CachedARToolStateData != ar.arToolStateData;
    if (toolsChanged)
        m_CachedARToolStateData = ar.arToolStateData;
    if (m_CachedARPlacementStateData != ar.placementStateData) {
        m_CachedARPlacementStateData = ar.placementStateData;
        Refresh();
    } else if (toolsChanged) {
        Refresh();
    }
}

// Refresh reads nothing from the project state; a change merely triggers it. A project that
// arrives before the tool state is not cached, so it still counts as new the next time.
void PlaneIndicatorController::OnProjectStateChanged(const UIProjectStateData& project) {
    if (m_CachedProjectStateData == project || !m_CachedARToolStateData)
        return;
    m_CachedProjectStateData = project;
    Refresh();
}

void PlaneIndicatorController::Show(Widget* marker, bool shown) const {
    if (marker)
        marker->Owner().SetActive(shown);
}

// Works everything out again from the two caches, and waits until both are filled. The model's
// walls take precedence over the detected ones if both tools are on.
void PlaneIndicatorController::Refresh() {
    if (!m_CachedARPlacementStateData || !m_CachedARToolStateData)
        return;
    const ARPlacementStateData& p = *m_CachedARPlacementStateData;
    const ARToolStateData& k = *m_CachedARToolStateData;
    SceneObject* modelPlanes = m_Parts.modelPlanesRoot.Get();
    SceneObject* arPlanes = m_Parts.arPlanesRoot.Get();
    const Layer selectionLayer = GetScene().LayerNamed("PlaneSelection");

    // Keeping the world pose lets the floor change parents without moving; from then on it is
    // shown and hidden with the root.
    if (p.modelFloor && modelPlanes)
        p.modelFloor->SetParent(modelPlanes, Keep::World);
    if (k.wallIndicatorsEnabled) {
        if (modelPlanes)
            modelPlanes->SetActive(true);
        const auto wall = [&](const Handle<SceneObject>& plane, Widget* marker, Vec3& hitPoint) {
            if (!plane) {
                Show(marker, false);
                // Zero stands for no hit point, and OnLateUpdate leaves the marker alone when it
                // finds it.
                hitPoint = Vec3(0);
                return;
            }
            if (modelPlanes)
                plane->SetParent(modelPlanes, Keep::World);
            SetLayerRecursively(*plane, selectionLayer);
            Show(marker, true);
            // The first entry of the selection list gives the point that the marker follows. A
            // plane without entries keeps its marker shown but gets no point.
            const auto* context = plane->Find<PlaneSelectionContext>();
            hitPoint = context && !context->SelectionContextList.empty()
                           ? context->SelectionContextList.front().HitPoint
                           : Vec3(0);
        };
        wall(p.firstSelectedPlane, m_Parts.planeAIndicator.Get(), m_HitpointA);
        wall(p.secondSelectedPlane, m_Parts.planeBIndicator.Get(), m_HitpointB);
    } else {
        if (modelPlanes)
            modelPlanes->SetActive(false);
        if (k.arWallIndicatorsEnabled) {
            if (arPlanes)
                arPlanes->SetActive(true);
            // Detected walls are tracked by their renderer rather than by a hit point, so the
            // marker can follow the bounds if they change.
            const auto wall = [&](const Handle<SceneObject>& plane, Widget* marker, Handle<MeshVisual>& renderer) {
                if (!plane) {
                    Show(marker, false);
                    renderer = {};
                    return;
                }
                if (arPlanes)
                    plane->SetParent(arPlanes, Keep::World);
                SetLayerRecursively(*plane, selectionLayer);
                Show(marker, true);
                renderer = plane->Find<MeshVisual>();
            };
            wall(p.firstARSelectedPlane, m_Parts.planeAIndicator.Get(), m_MeshRendererA);
            wall(p.secondARSelectedPlane, m_Parts.planeBIndicator.Get(), m_MeshRendererB);
            if (p.arFloor) {
                // The detected floor is switched off itself, so it stays hidden while its root
                // shows the walls.
                p.arFloor->SetActive(false);
                if (arPlanes)
                    p.arFloor->SetParent(arPlanes, Keep::World);
            }
        } else {
            if (arPlanes)
                arPlanes->SetActive(false);
            Show(m_Parts.planeAIndicator.Get(), false);
            Show(m_Parts.planeBIndicator.Get(), false);
        }
    }

    AnchorPoint* anchor = m_Parts.anchorPointIndicator.Get();
    if (!anchor)
        return;
    std::optional<Vec3> corner;
    if (k.anchorPointsEnabled)
        corner = p.modelPlacementLocation;
    else if (k.arAnchorPointsEnabled)
        corner = p.arPlacementLocation;
    // A corner at exactly the origin is treated as not yet known and hides the beam.
    if (!corner || *corner == Vec3(0)) {
        anchor->Owner().SetActive(false);
        return;
    }
    anchor->Owner().SetPosition(*corner);

    // A beamHeight of 2 becomes 3 with the factor of 1.5.
    anchor->setBeamHeight(p.beamHeight * k_BeamHeightFactor);
    anchor->Owner().SetActive(true);
}

void PlaneIndicatorController::PlaceMarker(Widget* marker, const Vec3& world) const {
    if (!marker || !m_Camera)
        return;
    const Vec3 onScreen = m_Camera->WorldToScreen(world);
    // Behind the camera a point has no place on the screen.
    marker->Owner().SetActive(onScreen.z > 0);
    // The position is set even for a marker just hidden, but OnLateUpdate comes back each frame
    // and shows it once the point is in front of the camera.
    marker->SetScreenPosition({onScreen.x, onScreen.y});
}

void PlaneIndicatorController::OnLateUpdate() {
    // About six pixels wide on a screen 720 high, whether the corner is a building's or a room's.
    constexpr float k_WidthPerMetreAway = 0.01f;
    // Width grows in proportion to distance, which cancels the shrinking by perspective: 5 units
    // away gives 0.05, 10 gives 0.1.
    if (AnchorPoint* anchor = m_Parts.anchorPointIndicator.Get(); anchor && anchor->Owner().IsActive() && m_Camera)
        anchor->SetThickness(k_WidthPerMetreAway *
                             glm::distance(m_Camera->Owner().Position(), anchor->Owner().Position()));
    if (!m_CachedARToolStateData || !m_CachedARPlacementStateData)
        return;
    const ARPlacementStateData& p = *m_CachedARPlacementStateData;
    // Follows the same precedence as Refresh, so the points and renderers read here belong to the
    // tool that Refresh last set up.
    if (m_CachedARToolStateData->wallIndicatorsEnabled) {
        if (p.firstSelectedPlane && m_HitpointA != Vec3(0))
            PlaceMarker(m_Parts.planeAIndicator.Get(), m_HitpointA);
        if (p.secondSelectedPlane && m_HitpointB != Vec3(0))
            PlaceMarker(m_Parts.planeBIndicator.Get(), m_HitpointB);
    } else if (m_CachedARToolStateData->arWallIndicatorsEnabled) {
        if (p.firstARSelectedPlane && m_MeshRendererA)
            PlaceMarker(m_Parts.planeAIndicator.Get(), m_MeshRendererA->WorldBounds().Center());
        if (p.secondARSelectedPlane && m_MeshRendererB)
            PlaceMarker(m_Parts.planeBIndicator.Get(), m_MeshRendererB->WorldBounds().Center());
    }
}

} // namespace Quarn
