#pragma once

namespace Quarn {

class FreeFlyCamera;
class SceneObject;
class UITeleportController;
struct StoreHooks;

/// Gives the viewer its walk mode: the walker, its colliders, its start marker and the switch between it and the
/// camera rig.
void SetUpWalkMode(SceneObject& host, StoreHooks& hooks, FreeFlyCamera& rig, UITeleportController& teleport);

} // namespace Quarn
