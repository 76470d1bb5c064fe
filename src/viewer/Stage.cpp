#include "viewer/Stage.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"

namespace Quarn {

Stage Stage::Build(Scene& scene) {
    Stage stage;
    stage.camera = scene.Create("Main Camera").Add<Camera>();

    stage.sun = scene.Create("Sun").Add<Light>(LightType::Directional);
    stage.sun->shadows = LightShadows::Soft;
    stage.sun->Owner().SetRotation(FromEuler({50, -30, 0}));

    stage.modelRoot = scene.Create("Root");
    stage.modelRoot->MakeSpace();
    stage.streamedObjects = stage.modelRoot->CreateChild("Model");
    stage.boundingBoxRoot = scene.Create("Bounding Box Root");
    stage.boundingBoxRoot->MakeSpace();
    return stage;
}

} // namespace Quarn
