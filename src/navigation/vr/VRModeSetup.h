#pragma once

namespace Quarn {

class Camera;
class NavigationModeUIController;
class SceneObject;
class ShellLayout;
struct StoreHooks;

/// In VR the side bars and the dialogs ride on the left hand, where the right hand's ray reaches them; the top bar,
/// with the way out through the navigation modes, stays before the eyes.
void MarkControllerElements(ShellLayout& shell);

/// Gives the viewer its VR mode: the mode fan asks the installed runtime, the VR scene is registered under its name,
/// the store's teleports in VR reach the rig and the shell's elements are marked for the hand. Without a headset the
/// viewer goes back to orbiting.
void SetUpVRMode(SceneObject& host, StoreHooks& hooks, NavigationModeUIController& modes, Camera& screenCamera);

} // namespace Quarn
