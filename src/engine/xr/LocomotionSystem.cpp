/*
 * Grants the rig to one provider at a time; a queued teleport waits, update after update, until it
 * can claim the rig.
 */
#include "engine/xr/LocomotionSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/xr/XRRig.h"

namespace Quarn {

bool LocomotionSystem::TryStartLocomotion(const void* provider) {
    if (m_Owner && m_Owner != provider)
        return false;
    m_Owner = provider;
    return true;
}

void LocomotionSystem::EndLocomotion(const void* provider) {
    if (m_Owner == provider)
        m_Owner = nullptr;
}

void TeleportationProvider::OnUpdate() {
    if (!m_Request || !m_System || !m_System->Rig() || !m_System->TryStartLocomotion(this))
        return;
    XRRig& rig = *m_System->Rig();
    // A camera 1.6 above the rig ends 1.6 above the destination, which puts the rig's floor there.
    rig.MoveCameraToWorldLocation(*m_Request + rig.Owner().Up() * rig.CameraInRigSpaceHeight());
    m_Request.reset();
    m_System->EndLocomotion(this);
}

} // namespace Quarn
