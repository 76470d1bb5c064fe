#include "navigation/vr/VRTeleportRequests.h"

#include "app/state/interfaces/StoreHooks.h"
#include "engine/scene/Scene.h"
#include "engine/xr/LocomotionSystem.h"

namespace Quarn {

VRTeleportRequests::VRTeleportRequests(StoreHooks& hooks) : m_Hook(hooks.vrTeleporter.Attach(*this)) {}

void VRTeleportRequests::QueueTeleport(const Vec3& destination) {
    // Looked up each time: the provider dies with its scene.
    if (auto* provider = GetScene().FindComponent<TeleportationProvider>())
        provider->QueueTeleportRequest(destination);
}

} // namespace Quarn
