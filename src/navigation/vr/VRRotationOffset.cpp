#include "navigation/vr/VRRotationOffset.h"

#include "engine/scene/SceneObject.h"
#include "engine/xr/XRSystem.h"

namespace Quarn {

void VRRotationOffset::OnStart() {
    StartRoutine(Apply());
}

Routine VRRotationOffset::Apply() {
    co_await EndOfFrame{};
    const XRDeviceState& device = m_System.Device(m_IsLeftHand ? XRNode::LeftHand : XRNode::RightHand);
    // An untracked controller has no rotation: the offset then applies to the object's own.
    if (device.isTracked)
        Owner().SetRotation(device.rotation);
    Owner().SetLocalRotation(Owner().LocalRotation() * FromEuler(m_Offset));
}

} // namespace Quarn
