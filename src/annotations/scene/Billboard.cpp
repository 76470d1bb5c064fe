#include "annotations/scene/Billboard.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

namespace Quarn {

void Billboard::OnLateUpdate() {
    const Camera* camera = Camera::Main(GetScene());
    if (!camera) {
        Log::Error("[Billboard] active main camera not found!");
        return;
    }
    const SceneObject& eye = camera->Owner();
    Vec3 toCamera = eye.Position() - Owner().Position();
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
