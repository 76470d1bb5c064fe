/*
 * Splits an impulse at a point into an immediate change of velocity and a spin that waits in
 * m_PendingSpin, measured about the centre of the collider's world bounds; without a collider no
 * spin is added.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

void PhysicsBody::AddImpulseAt(const Vec3& impulse, const Vec3& worldPoint) {
    AddImpulse(impulse);
    if (const auto* collider = Owner().Find<Collider>())
        m_PendingSpin += glm::cross(worldPoint - collider->WorldBounds().Center(), impulse);
}

} // namespace Quarn
