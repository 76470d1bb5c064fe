#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/xr/XRRig.h"

#include <optional>

namespace Quarn {

/// Lets one way of moving the rig at a time have it: flying, turning or teleporting.
class LocomotionSystem final : public Component {
public:
    explicit LocomotionSystem(XRRig& rig) : m_Rig(&rig) {}

    XRRig* Rig() const { return m_Rig.Get(); }
    /// True when the rig was free or already the caller's.
    bool TryStartLocomotion(const void* provider);
    /// Frees the rig, if the caller had it.
    void EndLocomotion(const void* provider);
    bool IsBusy() const { return m_Owner != nullptr; }

private:
    Handle<XRRig> m_Rig;
    const void* m_Owner = nullptr;
};

/// Moves the rig so that its camera stands at the requested point, its eye height above it, in the next update.
class TeleportationProvider final : public Component {
public:
    explicit TeleportationProvider(LocomotionSystem& system) : m_System(&system) {}

    void QueueTeleportRequest(const Vec3& destination) { m_Request = destination; }

private:
    void OnUpdate() override;

    Handle<LocomotionSystem> m_System;
    std::optional<Vec3> m_Request;
};

} // namespace Quarn
