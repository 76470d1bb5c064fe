#pragma once

namespace Quarn {

class Scene;

/// Registers the orbit mode's scene with the scene loader, so that coming back to orbit from AR or VR loads it and the
/// store refreshes its listeners afterwards. It holds no objects of its own: the camera rig, the orbit controller, the
/// gizmo and the teleport stay on the camera, because the store turns to the orbit controller in every mode (the home
/// view before AR starts, the reset when leaving it).
void RegisterOrbitScene(Scene& scene);

} // namespace Quarn
