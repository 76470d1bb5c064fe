#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Quarn {

class Camera;
class Label;
class POI;

/// A small on-screen tool that takes a camera from one point of interest to the next. It knows the points that were
/// in the scene when it was enabled.
class POIViewer final : public Component {
public:
    /// The main camera, unless one is set.
    Handle<Camera> cameraToUse;
    /// Whether a view keeps its shape, between black bars, or widens to fill the screen.
    bool preserveAspect = true;

    POIViewer();

    /// These do nothing while there is no point to apply.
    void NextPOI();
    void PreviousPOI();
    void TogglePreserveAspect();
    void ApplyCurrentPOI();

    /// Aspects are height over width.
    static void ApplyToCamera(const POI& point, Camera& camera, bool preserveAspect);
    /// The largest centred viewport of that shape.
    static Rect ComputeCameraRectInsideScreen(float screenAspect, float rectAspect);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Advance(int steps);

    std::vector<Handle<POI>> m_POIs;
    int m_CurrentIndex = -1;
    Handle<SceneObject> m_Overlay;
    Handle<Label> m_Label;
};

} // namespace Quarn
