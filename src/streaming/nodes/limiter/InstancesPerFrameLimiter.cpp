#include "streaming/nodes/limiter/InstancesPerFrameLimiter.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

InstancesPerFrameLimiter::InstancesPerFrameLimiter(SceneObject& camera, const Settings& settings)
    : m_Settings(settings), m_Camera(camera), m_LastCameraMatrix(camera.LocalToWorld()) {
    Reset();
}

void InstancesPerFrameLimiter::OnUpdate() {
    const Mat4 cameraMatrix = m_Camera ? m_Camera->LocalToWorld() : m_LastCameraMatrix;
    const bool isMoving = std::exchange(m_LastCameraMatrix, cameraMatrix) != cameraMatrix;
    const float frameRate = isMoving ? m_Settings.targetFrameRate : m_Settings.targetFrameRateStatic;
    isBelowTargetDeltaTime = Time().unscaledDelta < 1 / frameRate;

    // A stutter is felt at once in motion, so there the budget grows slowly and falls all the way.
    int budget = maxInstancesPerFrame;
    if (isMoving)
        budget = isBelowTargetDeltaTime ? budget + 1 : m_Settings.lowerLimit;
    else
        budget += isBelowTargetDeltaTime ? m_Settings.staticChangePerFrame : -m_Settings.staticChangePerFrame;
    maxInstancesPerFrame = std::clamp(budget, m_Settings.lowerLimit, m_Settings.upperLimit);
}

} // namespace Quarn
