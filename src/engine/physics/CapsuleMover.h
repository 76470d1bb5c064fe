#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Quarn {

/// Where a move was stopped.
struct MoveContacts {
    bool sides = false;
    bool above = false;
    bool below = false;

    bool operator==(const MoveContacts&) const = default;
};

/// Moves its object as a walker: along walls, up steps and gentle slopes, and never through a collider. The object
/// gets a `Collider` of the same capsule, so that others meet it too.
class CapsuleMover final : public Component {
public:
    explicit CapsuleMover(const CapsuleShape& capsule);

    /// Applies no gravity: that is part of the motion.
    MoveContacts Move(const Vec3& motion);

    const CapsuleShape& Capsule() const { return m_Capsule; }
    Collider& GetCollider() const { return *m_Collider; }
    /// Whether the last move ended on something to stand on.
    bool IsGrounded() const { return m_GroundHeight.has_value(); }
    /// What the last move achieved, per fixed step.
    const Vec3& Velocity() const { return m_Velocity; }

    float stepHeight = 0.3f;
    /// The steepest slope that can be walked up or stood on, in degrees.
    float slopeLimit = 45;
    /// Raised after a move, for each thing that stopped it.
    Event<RayHit> touched;

private:
    /// A move in the making.
    struct Path {
        Vec3 center{0};
        MoveContacts contacts;
        std::optional<float> groundHeight;
        std::vector<RayHit> hits;
    };

    const RayHit* Advance(Path& path, Vec3& motion) const;
    void Free(Path& path) const;
    void Rise(Path& path, float height) const;
    void Stride(Path& path, Vec3 motion) const;
    void Descend(Path& path, float depth) const;
    bool Supports(const RayHit& hit) const;
    bool IsGentle(const Vec3& normal) const;
    CastFilter Filter(float maxDistance) const;

    const CapsuleShape m_Capsule;
    Physics& m_Physics;
    Handle<Collider> m_Collider;
    std::optional<float> m_GroundHeight;
    Vec3 m_Velocity{0};
};

} // namespace Quarn
