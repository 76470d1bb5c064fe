/*
 * Creates the camera, the sun and the roots for streamed content in a new scene, and returns
 * handles to them.
 */
#include "viewer/Stage.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"

namespace Quarn {

Stage Stage::Build(Scene& scene) {
    Stage stage;
    stage.camera = scene.Create("Main Camera").Add<Camera>();
    stage.camera->Owner().SetPosition({0, 5, -20});

    stage.sun = scene.Create("Sun").Add<Light>(LightType::Directional);
    stage.sun->shadows = LightShadows::Soft;
    stage.sun->Owner().SetRotation(FromEuler({50, -30, 0}));

    stage.placementRoot = scene.Create("Root");
    stage.placementRoot->MakeSpace();
    // The model and its boxes are siblings below the placement root, so moving that root moves
    // both together.
    stage.modelRoot = stage.placementRoot->CreateChild("Model");
    stage.boundingBoxRoot = stage.placementRoot->CreateChild("Bounding Boxes");
    return stage;
}

} // namespace Quarn
