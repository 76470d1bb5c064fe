/*
 * Moves the rig by way of its camera while the fly action reads above zero. Flight must first win
 * the locomotion system, and it gives that up on release so that another provider can have it.
 */
#include "navigation/vr/FreeFlyProvider.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/LocomotionSystem.h"
#include "engine/xr/XRRig.h"

namespace Quarn {

FreeFlyProvider::FreeFlyProvider(LocomotionSystem& locomotion, SceneObject& controller)
    : m_Locomotion(&locomotion),
      m_Controller(&controller),
      m_FlyAction(GetScene().System<Input>().Actions().Find("VR/Fly")) {}

void FreeFlyProvider::OnUpdate() {
    if (!m_Locomotion || !m_Controller || !m_Locomotion->Rig())
        return;
    const float value = m_FlyAction.ReadValue<float>();
    if (!m_IsFlying) {
        // If locomotion is refused, the next update tries again while the action is held.
        if (value > 0 && m_Locomotion->TryStartLocomotion(this)) {
            m_IsFlying = true;
            // Each flight starts again from the base speed.
            m_CurrentSpeed = speed;
        }
        return;
    }
    if (value <= 0) {
        m_Locomotion->EndLocomotion(this);
        m_IsFlying = false;
        return;
    }
    const float dt = Time().delta;
    XRRig& rig = *m_Locomotion->Rig();
    // Uses the speed before this frame's growth: at speed 1, acceleration 1 and frames of 0.5 s,
    // the steps are 0.5 and then 0.75.
    rig.MoveCameraToWorldLocation(rig.CameraObject().Position() + m_Controller->Forward() * (dt * m_CurrentSpeed));
    // No top speed: holding on is how one crosses a large site.
    m_CurrentSpeed += dt * acceleration;
}

} // namespace Quarn
