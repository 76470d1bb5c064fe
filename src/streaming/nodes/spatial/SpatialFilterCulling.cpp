#include "streaming/nodes/spatial/SpatialFilterCulling.h"

#include "engine/DrawPacing.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "streaming/nodes/metadata/FilterLayers.h"

#include <bit>

namespace Quarn {

CullingTest SpatialFilterCulling::OnUpdate(const Camera& camera, const Mat4& rootMatrix) {
    const bool modelMoved = std::exchange(m_RootMatrix, rootMatrix) != rootMatrix;
    if (m_Settings.useDepthCulling && !modelMoved)
        UpdateDepthMap(camera);
    else
        ForgetDepthMap();

    const float keptDistance = m_Settings.useDistanceCullingAvoidance ? m_Settings.avoidCullingWithinDistance : 0;
    return {
        .viewpoint = Viewpoint::Of(camera),
        .frustums = CalculateFrustums(camera),
        .avoidCullingWithinSqrDistance = keptDistance * keptDistance,
        .shadowReach = CalculateShadowReach(camera.GetScene()),
        .minScreenAreaRatio = m_Settings.useSizeCulling ? std::pow(10.0f, -m_Settings.minimumScreenAreaRatioMesh) : 0,
        .depthMap = m_DepthMap,
        .depthOffset = m_Settings.depthOffset,
    };
}

void SpatialFilterCulling::ForgetDepthMap() {
    m_Capture.reset();
    m_DepthMap.reset();
}

void SpatialFilterCulling::UpdateDepthMap(const Camera& camera) {
    if (m_Capture && m_Capture->status == DepthReadback::Status::Pending)
        return;
    if (m_Capture)
        FinishCapture(*m_Capture, camera);

    // Only the solid model hides things: avatars, tools and dimmed objects are on other layers.
    const LayerMask occluders = MaskOf(k_DefaultLayer) | MaskOf(FilterLayers::Selected(camera.GetScene()));
    const auto side = std::bit_floor(static_cast<unsigned>(std::max(m_Settings.depthResolution, 1)));
    m_Capture = camera.RequestDepth(static_cast<int>(side), occluders);
}

void SpatialFilterCulling::FinishCapture(const DepthReadback& capture, const Camera& camera) {
    if (capture.status == DepthReadback::Status::Failed) {
        // A still picture is not drawn again, and so gives no depth: without a map of this view, the next frame is
        // drawn for one, unless the scene is not drawn at all. The map of an earlier view stays in use meanwhile, as
        // it does while a capture is on its way: without it, the first search after the camera starts to move would
        // show everything in view, and the one after would hide most of it again.
        Scene& scene = camera.GetScene();
        const bool isOfThisView = m_DepthMap && m_DepthMap->TakenFrom() == Viewpoint::Of(camera);
        if (!isOfThisView && !scene.System<RenderSettings>().isSceneCovered)
            scene.System<DrawPacing>().NoteChange();
        return;
    }

    const auto viewpoint = Viewpoint::FromMatrices(capture.view, capture.projection, camera.nearClip, camera.farClip);
    if (!m_DepthMap || m_DepthMap->TakenFrom() != viewpoint || m_DepthMap->Depths() != capture.depths)
        m_DepthMap = std::make_shared<DepthPyramid>(viewpoint, capture.depths);
}

std::vector<Frustum> SpatialFilterCulling::CalculateFrustums(const Camera& camera) const {
    std::vector<Frustum> frustums;
    for (const CameraEye& eye : camera.eyes)
        frustums.push_back(Frustum::FromMatrix(eye.projection * camera.ViewMatrix(eye)));
    if (frustums.empty())
        frustums.push_back(camera.GetFrustum());

    for (Frustum& frustum : frustums) {
        for (Plane& plane : frustum.planes)
            plane.offset += m_Settings.cameraFrustumNormalOffset;
    }
    return frustums;
}

Vec3 SpatialFilterCulling::CalculateShadowReach(Scene& scene) const {
    const QualityLevel& quality = scene.System<RenderSettings>().Quality();
    if (!m_Settings.useShadowCullingAvoidance || !quality.HasShadows() || !m_DirectionalLight)
        return Vec3(0);
    return m_DirectionalLight->Forward() * quality.shadowDistance;
}

} // namespace Quarn
