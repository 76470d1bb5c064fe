#pragma once

#include "core/Handle.h"

#include <functional>

namespace Quarn {

class Camera;
class SceneObject;
class XRSystem;

struct VRSceneOptions {
    /// The screen's camera, which the headset's replaces while the scene is loaded.
    Handle<Camera> screenCamera;
    /// Runs when the headset cannot be started.
    std::function<void()> onStartFailed;
    bool skipVrInit = false;
};

/// Builds the VR scene under its root: the tracked rig with its camera and hands, the rays, the selector, the
/// teleporter and flying on the right hand, the controller models and the interface panel.
void BuildVRScene(SceneObject& root, XRSystem& system, VRSceneOptions options);

} // namespace Quarn
