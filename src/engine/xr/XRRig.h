#pragma once

#include "engine/scene/Component.h"
#include "engine/xr/XRTypes.h"

namespace Quarn {

class Camera;
class XRSystem;

/// The tracked room: its object stands on the floor, and under it a camera offset carries the headset's camera and
/// the two hands, each placed where the runtime last saw it.
///
///     rig
///     └── Camera Offset (raised by `cameraYOffset`)
///         ├── Main Camera (`Camera`, `XRDisplay`)
///         ├── LeftHand Controller (`XRController`)
///         └── RightHand Controller (`XRController`)
class XRRig final : public Component {
public:
    /// Builds the tree above on its object.
    explicit XRRig(XRSystem& system);

    SceneObject& CameraOffset() const { return *m_CameraOffset; }
    SceneObject& CameraObject() const { return *m_Camera; }
    Camera& GetCamera() const;
    SceneObject& Hand(XRNode node) const;

    /// Raises the camera and hands above the rig, for runtimes that track from the head rather than the floor.
    float CameraYOffset() const { return m_CameraYOffset; }
    void SetCameraYOffset(float offset);
    /// The camera's height above the rig, along the rig's up.
    float CameraInRigSpaceHeight() const;

    /// Moves the rig so that its camera comes to a point of the world, keeping its turn.
    void MoveCameraToWorldLocation(const Vec3& destination);
    /// Turns the rig about the vertical line through its camera.
    void RotateAroundCameraUsingRigUp(float degrees);

private:
    float m_CameraYOffset = 0;
    Handle<SceneObject> m_CameraOffset;
    Handle<SceneObject> m_Camera;
    Handle<SceneObject> m_Left;
    Handle<SceneObject> m_Right;
};

/// Puts its object where a hand was last seen, relative to its parent, and remembers what it holds.
class XRController final : public Component {
public:
    XRController(XRSystem& system, XRNode node) : m_System(system), m_Node(node) {}

    XRNode Node() const { return m_Node; }
    const XRDeviceState& Device() const;

private:
    void OnUpdate() override;

    XRSystem& m_System;
    XRNode m_Node;
};

} // namespace Quarn
