#pragma once

#include "engine/scene/Scene.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "navigation/camera/GizmoController.h"
#include "navigation/orbit/OrbitModeUIController.h"
#include "navigation/teleport/UITeleportController.h"
#include "navigation/tests/TestStore.h"
#include "streaming/picking/SpatialSelector.h"
#include "support/engine/InputDriver.h"
#include "support/streaming/StreamingRig.h"

#include <gtest/gtest.h>

namespace Quarn {

/// For a fixture that brings no scene of its own.
struct OwnScene {
    Scene ownScene;
};

/// A room of quads on a full HD screen at 96 dpi, with the camera rig, the orbit controller, the gizmo and the
/// teleport, driven a frame of 0.02 s at a time: a floor at y = 0 from x 2 to 12 and z 3 to 11, and walls 3 high at
/// x = 2 facing +x and at z = 11 facing -z. Nothing covers the screen, so every press lands on the model unless
/// `pressesLandOnControls` says otherwise.
class NavigationTest : public testing::Test {
protected:
    static constexpr float k_Tolerance = 0.002f;

    explicit NavigationTest(Scene& target);

    /// Raises the records as the store does once a project is open, and lets the camera go home.
    void Start();
    float Distance() const { return camera.GetDistanceFromLookAt(); }
    Vec3 Position() const { return camera.Owner().Position(); }
    /// Pitch and yaw, the pitch signed.
    Vec2 Angles() const;
    /// Where the camera shows a point of the world.
    Vec2 ScreenPoint(const Vec3& world) const;
    void SetTool(ToolType tool, OrbitType orbitType = OrbitType::OrbitAtPoint);
    void Dispatch(ActionTypes type, ActionData data = {}) { Dispatcher::Dispatch(type, std::move(data)); }
    void SetNavigationState(NavigationMode mode);

    Scene& scene;
    StreamingRig rig{scene};
    TestStore store;
    FreeFlyCamera& camera;
    UITeleportController& teleport;
    GizmoController& gizmo;
    bool pressesLandOnControls = false;
    OrbitModeUIController& orbit;
    InputDriver user{scene};
};

} // namespace Quarn
