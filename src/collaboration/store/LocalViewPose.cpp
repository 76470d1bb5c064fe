/*
 * Looks for a standpoint in order: the headset rig, then the main camera, or its parent while
 * walking.
 */
#include "collaboration/store/LocalViewPose.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRRig.h"

namespace Quarn {

std::optional<ViewPose> LocalViewPose(Scene& scene, ViewPoseMode mode) {
    if (mode.inVR) {
        // In VR without a rig in the scene the main camera below answers instead.
        if (const XRRig* rig = scene.FindComponent<XRRig>()) {
            const SceneObject& body = rig->Owner();
            return ViewPose{body.Position() + body.Up() * rig->CameraYOffset(), body.Rotation()};
        }
    }
    const Camera* camera = Camera::Main(scene);
    if (!camera)
        return std::nullopt;
    const SceneObject* eye = &camera->Owner();
    // A camera without a parent stands for itself even while walking.
    if (mode.walking && eye->Parent())
        eye = eye->Parent();
    return ViewPose{eye->Position(), eye->Rotation()};
}

} // namespace Quarn
