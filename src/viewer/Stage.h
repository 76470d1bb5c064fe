#pragma once

#include "core/Handle.h"

namespace Quarn {

class Camera;
class Light;
class Scene;
class SceneObject;

/// The objects that are in the scene whatever the user is doing.
struct Stage {
    /// The screen's camera. A headset's takes over as the main camera while it is live.
    Handle<Camera> camera;
    Handle<Light> sun;
    /// Places the model in the world; augmented reality moves and scales it. Streaming gives boxes in its space.
    Handle<SceneObject> placementRoot;
    /// Below the placement root: the streamed objects, and nothing else. It is emptied whenever a project closes.
    Handle<SceneObject> modelRoot;
    /// Beside the model, so that either can be hidden alone.
    Handle<SceneObject> boundingBoxRoot;

    static Stage Build(Scene& scene);
};

} // namespace Quarn
