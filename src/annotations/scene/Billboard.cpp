#include "annotations/scene/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <algorithm>

namespace Quarn {

void Billboard::OnLateUpdate() {
    const Camera* camera = Camera::Main(GetScene());
    if (!camera) {
        Log::Error("[Billboard] active main camera not found!");
        return;
    }
    const SceneObject& eye = camera->Owner();
    Vec3 toCamera = eye.Position() - Owner().Position();
    if (m_FullSizeDistance > 0 || m_NearSizeDistance > 0) {
        if (!m_Own)
            m_Own.emplace(Owner().LocalPosition(), Owner().LocalScale());
        // Measured from the point it stands on, which its own size does not move.
        const SceneObject* stand = Owner().Parent();
        const float distance = stand ? glm::length(eye.Position() - stand->Position()) : glm::length(toCamera);
        float growth = 1.0f;
        if (m_FullSizeDistance > 0 && distance > m_FullSizeDistance)
            growth = distance / m_FullSizeDistance;
        else if (m_NearSizeDistance > 0 && distance < m_NearSizeDistance)
            growth = std::max(distance, 0.05f) / m_NearSizeDistance;
        const Placement local = Owner().Local();
        Owner().SetLocal({m_Own->first * growth, local.rotation, m_Own->second * growth});
    }
    Vec3 up = eye.Up();
    if (m_Yup) {
        toCamera.y = 0;
        up = k_Up;
    }
    // Standing on the camera, or right below it, gives no direction: keep the last one.
    if (glm::dot(toCamera, toCamera) < 1e-10f)
        return;
    Owner().SetRotation(LookRotation(toCamera, up));
}

} // namespace Quarn
