/*
 * Builds the tracked tree and moves the room, not the camera, to bring the viewer somewhere. The
 * camera's own pose is rewritten from tracking, so a change made there would be lost; the rig
 * above it takes the shift or turn instead.
 */
#include "engine/xr/XRRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRDisplay.h"

namespace Quarn {

XRRig::XRRig(XRSystem& system) {
    SceneObject& offset = Owner().CreateChild("Camera Offset");
    m_CameraOffset = &offset;
    SceneObject& camera = offset.CreateChild("Main Camera");
    camera.Add<Camera>().nearClip = 0.01f;
    camera.Add<XRDisplay>(system);
    m_Camera = &camera;
    SceneObject& left = offset.CreateChild("LeftHand Controller");
    left.Add<XRController>(system, XRNode::LeftHand);
    m_Left = &left;
    SceneObject& right = offset.CreateChild("RightHand Controller");
    right.Add<XRController>(system, XRNode::RightHand);
    m_Right = &right;
}

Camera& XRRig::GetCamera() const {
    return m_Camera->Get<Camera>();
}

SceneObject& XRRig::Hand(XRNode node) const {
    return node == XRNode::LeftHand ? *m_Left : node == XRNode::RightHand ? *m_Right : *m_Camera;
}

void XRRig::SetCameraYOffset(float offset) {
    m_CameraYOffset = offset;
    m_CameraOffset->SetLocalPosition({0, offset, 0});
}

float XRRig::CameraInRigSpaceHeight() const {
    return Owner().PointToLocal(m_Camera->Position()).y;
}

void XRRig::MoveCameraToWorldLocation(const Vec3& destination) {
    // With the rig at x = 1.5 and its camera at 2, a destination of 5 puts the rig at 4.5.
    Owner().SetPosition(Owner().Position() + destination - m_Camera->Position());
}

void XRRig::RotateAroundCameraUsingRigUp(float degrees) {
    // Turning about the camera keeps the viewer in place while the rig swings round.
    Owner().RotateAround(m_Camera->Position(), Owner().Up(), degrees);
}

const XRDeviceState& XRController::Device() const {
    return m_System.Device(m_Node);
}

void XRController::OnUpdate() {
    const XRDeviceState& device = Device();
    // An untracked hand stays at its last pose.
    if (device.isTracked)
        Owner().SetLocal({device.position, device.rotation, Owner().LocalScale()});
}

} // namespace Quarn
