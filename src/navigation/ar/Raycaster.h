#pragma once

#include "app/state/records/UIARStateData.h"
#include "app/state/records/UIProjectStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class Camera;
class PlacementTarget;

/// The placement ray of AR: while scanning it looks from the device for a detected surface, shows a cursor where it
/// finds one, tells the store whether OK may be pressed, and moves the model onto the spot when the flow places it.
class Raycaster final : public Component {
public:
    struct Settings {
        /// Through a point of the screen, given as fractions of its size, rather than along the camera's forward.
        bool screenMode = true;
        Vec2 screenPoint{0.5f, 0.5f};
        float maskDistance = 10;
        bool placementTargetsOnly = true;
        bool alignToTargetNormal = true;
    };

    /// @param camera the device's camera; @param cursor shown where the ray hits
    Raycaster(Camera& camera, SceneObject& cursor, Settings settings);
    ~Raycaster() override;

    bool ValidTarget() const { return m_ValidTarget; }
    PlacementTarget* LastTarget() const { return m_LastTarget.Get(); }
    bool activeScanning = false;

    void Reset();
    void DisableCursor();
    void PlaceObject();
    void ResetTransformation();
    void RestoreModel(SceneObject& boundingBoxRoot, SceneObject& modelRoot);
    void SetViewBaseARMode(const SceneObject& viewCamera);
    void SetViewBasedPlaceMode(bool on) { m_ViewBasedPlaceMode = on; }
    void AlignModelWithAnchor(SceneObject& model, const Vec3& modelNormal, const Vec3& arNormal,
                              const Vec3& modelAnchor, const Vec3& arAnchor);
    const SceneObject& Cursor() const { return *m_Cursor; }

private:
    void OnUpdate() override;
    void Announce(bool valid);
    void LineUpView(SceneObject& target);
    Routine AnnounceSoon();
    Routine NextSoon();
    Routine ScaleBackSoon();

    Handle<Camera> m_Camera;
    Handle<SceneObject> m_Cursor;
    Settings m_Settings;
    bool m_ValidTarget = false;
    bool m_Tapped = false;
    std::optional<bool> m_CachedValidTarget;
    Handle<PlacementTarget> m_LastTarget;
    bool m_ViewBasedMode = false;
    bool m_ViewBasedPlaceMode = false;
    Vec3 m_InversePosition{0};
    Quat m_InverseRotation{1, 0, 0, 0};
    UIARStateData m_AR;
    UIProjectStateData m_Project;
    bool m_ARAxisTracking = false;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
