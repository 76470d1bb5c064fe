#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class FreeFlyCamera;
struct RayHit;

/// Glides the camera to each point that the `Teleport` action names, and finds such points under the pointer.
class UITeleportController final : public Component {
public:
    explicit UITeleportController(FreeFlyCamera& camera);

    /// Goes to stand in front of the surface at a screen point, if there is one and no teleport is under way.
    void TriggerTeleport(const Vec2& screenPoint);
    /// The surface at a screen point, a hair's breadth higher so that a marker can lie on it.
    std::optional<Vec3> GetTeleportTarget(const Vec2& screenPoint) const;
    bool IsTeleporting() const { return m_Trip.has_value(); }

private:
    struct Trip {
        Vec3 source;
        Vec3 destination;
        float seconds = 0;
    };

    void OnUpdate() override;
    std::optional<RayHit> Pick(const Vec2& screenPoint) const;
    void Depart(const Vec3& destination);
    void Arrive();

    Handle<FreeFlyCamera> m_FreeFlyCamera;
    Handle<SceneObject> m_Indicator;
    std::optional<Trip> m_Trip;
    Subscription m_ProjectChanged;
};

} // namespace Quarn
