#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Widget.h"
#include "engine/xr/XRRig.h"
#include "support/xr/TestXRRuntime.h"

namespace Quarn {

/// Puts the test headset's right hand where the rig shows it, pointing its ray at the middle of a widget in the world.
inline void AimRightHand(TestXR::Runtime& runtime, const XRRig& rig, const Widget& target) {
    const Vec3 world = target.Owner().PointToWorld(Vec3(target.LocalRect().Center(), 0));
    const Vec3 hand = rig.Hand(XRNode::RightHand).LocalPosition();
    const Quat rotation = LookRotation(Normalized(rig.CameraOffset().PointToLocal(world) - hand), k_Up);
    // The runtime's space is right-handed: z and the turns about x and y change sign.
    runtime.rightHand.position = {hand.x, hand.y, -hand.z};
    runtime.rightHand.orientation = glm::quat(rotation.w, -rotation.x, -rotation.y, rotation.z);
}

} // namespace Quarn
