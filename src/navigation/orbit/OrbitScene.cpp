/*
 * Gives the scene loader an entry for orbit mode whose setup callback adds no objects.
 */
#include "navigation/orbit/OrbitScene.h"

#include "app/state/records/NavigationState.h"
#include "engine/scene/SceneLoader.h"

namespace Quarn {

void RegisterOrbitScene(Scene& scene) {
    scene.System<SceneLoader>().Register(ModeScenes::k_Orbit, [](SceneObject&) {});
}

} // namespace Quarn
