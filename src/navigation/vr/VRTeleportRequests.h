#pragma once

#include "app/state/interfaces/NavigationInterfaces.h"
#include "engine/scene/Component.h"

namespace Quarn {

struct StoreHooks;

/// Carries the store's teleports in VR to the rig of the VR scene, whenever that is loaded. It lives on an object
/// that is always there, for the VR scene comes and goes.
class VRTeleportRequests final : public Component, public IVRTeleporter {
public:
    explicit VRTeleportRequests(StoreHooks& hooks);

    void QueueTeleport(const Vec3& destination) override;

private:
    Subscription m_Hook;
};

} // namespace Quarn
