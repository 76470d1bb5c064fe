#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// Finds how many instances a frame can take while keeping its frame rate, which may be lower for a still camera.
class InstancesPerFrameLimiter final : public Component {
public:
    struct Settings {
        float targetFrameRate = 30;
        float targetFrameRateStatic = 15;
        int initialMaxInstancesPerFrame = 10;
        int staticChangePerFrame = 10;
        int lowerLimit = 10;
        int upperLimit = 200;
    };

    int maxInstancesPerFrame = 0;
    /// Whether the last frame was faster than its target.
    bool isBelowTargetDeltaTime = false;

    InstancesPerFrameLimiter(SceneObject& camera, const Settings& settings);

    void Reset() { maxInstancesPerFrame = m_Settings.initialMaxInstancesPerFrame; }

private:
    void OnUpdate() override;

    Settings m_Settings;
    Handle<SceneObject> m_Camera;
    Mat4 m_LastCameraMatrix;
};

} // namespace Quarn
