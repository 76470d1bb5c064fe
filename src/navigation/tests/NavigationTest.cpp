/*
 * Builds the ground the navigation tests stand on: a streamed room, a camera whose object carries
 * the controllers, and a test store that feeds them. The constructor wires these parts, Start()
 * then publishes a project with its tool and navigation state, and the helpers read the camera or
 * dispatch whole records as actions.
 */
#include "navigation/tests/NavigationTest.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "navigation/gestures/GestureBindings.h"
#include "navigation/tests/RoomModel.h"
#include "streaming/nodes/spatial/SpatialFilterNode.h"

namespace Quarn {

namespace {

std::shared_ptr<MemoryModelProvider> Room() {
    auto model = std::make_shared<MemoryModelProvider>();
    PutRoom([&](const auto& item, const SyncBoundingBox& box) { model->Put(item, box); });
    return model;
}

// Settings go in before Open(), so that the room streams with culling off and on the screen for
// which the tests' pixel positions are worked out.
FreeFlyCamera& AddRig(StreamingRig& rig) {
    rig.scene.System<RenderSettings>().screenSize = {1920, 1080};
    rig.GetNode<SpatialFilterNode>().settings.useCulling = false;
    rig.Open(Room());
    rig.Settle();
    return rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
}

} // namespace

// The header declares `rig` before `camera`, and `pressesLandOnControls` before `orbit`; members
// are built in that order, so AddRig() gets a finished rig and the two lambdas a flag that is
// already set.
NavigationTest::NavigationTest(Scene& target)
    : scene(target),
      camera(AddRig(rig)),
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
    // Home looks at the middle of these bounds, (7, 1.5, 7).
    store.project.rootBounds = {{2, 0, 3}, {12, 3, 11}};
    store.state.navigationState.EnableAllNavigation(true);
    store.state.toolState = {.activeTool = ToolType::OrbitTool, .orbitType = OrbitType::OrbitAtPoint};
    store.RaiseAll();
    user.Step(2);
    // Drops the actions of the start, so that a test finds only its own.
    store.Clear();
}

Vec2 NavigationTest::Angles() const {
    const Vec3 euler = ToEuler(camera.Owner().Rotation());
    // Measured from 0, so that a view to the left reads -90 and not 270.
    return {AngleDifference(0, euler.x), AngleDifference(0, euler.y)};
}

Vec2 NavigationTest::ScreenPoint(const Vec3& world) const {
    return Vec2(camera.camera().WorldToScreen(world));
}

void NavigationTest::SetTool(ToolType tool, OrbitType orbitType) {
    // Changes a copy, so that the other fields of the record reach the store unaltered.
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
