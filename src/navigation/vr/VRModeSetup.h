#pragma once

namespace Quarn {

class Camera;
class NavigationModeUIController;
class SceneObject;
struct StoreHooks;

/// Gives the viewer its VR mode: the mode fan asks the installed runtime, the VR scene is registered under its name,
/// and the store's teleports in VR reach the rig. Without a headset the viewer goes back to orbiting.
void SetUpVRMode(SceneObject& host, StoreHooks& hooks, NavigationModeUIController& modes, Camera& screenCamera);

} // namespace Quarn
