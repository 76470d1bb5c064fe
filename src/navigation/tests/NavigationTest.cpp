#include "navigation/tests/NavigationTest.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "navigation/gestures/GestureBindings.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"
#include "support/streaming/TestModels.h"

namespace Quarn {

namespace {

using namespace TestModels;

/// A quad of the given size, turned and placed; its box is a hair thick, behind its face.
void PutQuad(MemoryModelProvider& model, const std::string& id, const Vec3& position, const Vec3& angles,
             const Vec2& size, const Vec3& min, const Vec3& max) {
    SyncObjectInstance instance(id, id);
    instance.ObjectId = "quad";
    instance.Transform.Position = position;
    instance.Transform.Rotation = FromEuler(angles);
    instance.Transform.Scale = {size, 1};
    model.Put(instance, {min, max});
}

std::shared_ptr<MemoryModelProvider> Room() {
    auto model = std::make_shared<MemoryModelProvider>();
    model->Put(QuadMesh("quad"));
    model->Put(PlainMaterial("quad"));
    model->Put(MeshObject("quad", "quad", "quad"));
    PutQuad(*model, "floor", {2, 0, 3}, {90, 0, 0}, {10, 8}, {2, -0.001f, 3}, {12, 0, 11});
    PutQuad(*model, "west wall", {2, 0, 3}, {0, -90, 0}, {8, 3}, {1.999f, 0, 3}, {2, 3, 11});
    PutQuad(*model, "north wall", {2, 0, 11}, {0, 0, 0}, {10, 3}, {2, 0, 11}, {12, 3, 11.001f});
    return model;
}

FreeFlyCamera& AddRig(StreamingRig& rig) {
    rig.scene.System<RenderSettings>().screenSize = {1920, 1080};
    rig.GetNode<SpatialFilterNode>().settings.useCulling = false;
    rig.Open(Room());
    rig.Settle();
    return rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
}

} // namespace

NavigationTest::NavigationTest()
    : camera(AddRig(rig)),
      teleport(camera.Owner().Add<UITeleportController>(camera)),
      gizmo(camera.Owner().Add<GizmoController>()),
      orbit(camera.Owner().Add<OrbitModeUIController>(
          camera, &teleport, OrbitModeUIController::Controls{.gizmo = gizmo},
          OrbitModeUIController::PointerRouting{
              .isPressOnScene =
                  [this] {
                      InputDevices& devices = scene.System<Input>().Devices();
                      bool pressed = devices.FingerCount() > 0;
                      for (const char* button : {"Mouse/Left", "Mouse/Right", "Mouse/Middle"})
                          pressed |= devices.Find(button)->IsPressed();
                      return pressed && !pressesLandOnControls;
                  },
              .isPointerOverScene = [this] { return !pressesLandOnControls; }})) {
    RegisterGestureBindings(scene);
    store.orbit = &orbit;
}

void NavigationTest::Start() {
    auto picker = std::make_shared<SpatialSelector>();
    picker->SpatialPicker = rig.GetNode<SpatialFilterNode>().SpatialPicker();
    picker->WorldRoot = rig.modelRoot;
    store.project.teleportPicker = picker;
    store.project.rootBounds = {{2, 0, 3}, {12, 3, 11}};
    store.state.navigationState.EnableAllNavigation(true);
    store.state.toolState = {.activeTool = ToolType::OrbitTool, .orbitType = OrbitType::OrbitAtPoint};
    store.RaiseAll();
    user.Step(2);
    store.Clear();
}

Vec2 NavigationTest::Angles() const {
    const Vec3 euler = ToEuler(camera.Owner().Rotation());
    return {AngleDifference(0, euler.x), AngleDifference(0, euler.y)};
}

Vec2 NavigationTest::ScreenPoint(const Vec3& world) const {
    return Vec2(camera.camera().WorldToScreen(world));
}

void NavigationTest::SetTool(ToolType tool, OrbitType orbitType) {
    ToolState state = store.state.toolState;
    state.activeTool = tool;
    state.orbitType = orbitType;
    Dispatch(ActionTypes::SetToolState, state);
}

void NavigationTest::SetNavigationState(NavigationMode mode) {
    NavigationState state = store.state.navigationState;
    state.navigationMode = mode;
    Dispatch(ActionTypes::SetNavigationState, state);
}

} // namespace Quarn
