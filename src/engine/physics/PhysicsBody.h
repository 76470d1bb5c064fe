#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// Lets gravity, impulses and collisions move an object that has a box, sphere or capsule `Collider`.
class PhysicsBody final : public Component {
public:
    float mass = 1;
    /// The share of its speed that the body loses in a second, as a rate.
    float drag = 0;
    bool usesGravity = true;
    /// Others collide with it, but only code moves it.
    bool isKinematic = false;
    bool keepsUpright = false;
    Vec3 velocity{0};
    /// In radians a second.
    Vec3 angularVelocity{0};

    void AddImpulse(const Vec3& impulse) { velocity += impulse / mass; }
    /// Away from the centre it also sets the body turning, from the next fixed step.
    void AddImpulseAt(const Vec3& impulse, const Vec3& worldPoint);

private:
    friend class BodySimulation;

    Vec3 m_PendingSpin{0};
};

} // namespace Quarn
