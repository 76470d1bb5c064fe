#pragma once

#include "streaming/nodes/spatial/CullingTest.h"
#include "streaming/nodes/spatial/SpatialFilterSettings.h"

namespace Quarn {

struct DepthReadback;

/// The main thread's half of culling: it keeps a recent depth map, and freezes the frame into a `CullingTest`.
class SpatialFilterCulling {
public:
    SpatialFilterCulling(const SpatialFilterCullingSettings& settings, const ExposedReferenceLookUp& resolver)
        : m_Settings(settings), m_DirectionalLight(settings.directionalLight.Resolve(resolver)) {}

    /// Once a frame. The test equals the last one as long as nothing in the picture has changed.
    CullingTest OnUpdate(const Camera& camera, const Mat4& rootMatrix);
    /// For a frame without culling, after which the map would be out of date.
    void ForgetDepthMap();

private:
    void UpdateDepthMap(const Camera& camera);
    void FinishCapture(const DepthReadback& capture, const Camera& camera);
    std::vector<Frustum> CalculateFrustums(const Camera& camera) const;
    Vec3 CalculateShadowReach(Scene& scene) const;

    const SpatialFilterCullingSettings& m_Settings;
    Handle<SceneObject> m_DirectionalLight;
    std::shared_ptr<const DepthReadback> m_Capture;
    std::shared_ptr<const DepthPyramid> m_DepthMap;
    /// Where the model stood for the map and the capture.
    Mat4 m_RootMatrix{1};
};

} // namespace Quarn
