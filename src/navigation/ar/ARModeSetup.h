#pragma once

namespace Quarn {

class Camera;
class SceneObject;
class ShellLayout;
struct StoreHooks;

/// Gives the viewer its AR mode on the simulated room: the session, the card chooser, the instruction bar and the
/// AR scene with its controller, placement ray and flows.
void SetUpARMode(SceneObject& host, StoreHooks& hooks, ShellLayout& shell, Camera& camera);

} // namespace Quarn
