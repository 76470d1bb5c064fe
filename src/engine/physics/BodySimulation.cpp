/*
 * Moves physics bodies by one fixed step with Bullet, while the scene keeps the lasting state.
 * Step copies the moving bodies and the colliders within their reach into m_World, runs the
 * simulation once, then removes each copy and writes the new pose and velocities back.
 * MovingBodyOf decides what may move; other solid colliders take part as fixed obstacles.
 */
#include "engine/physics/BodySimulation.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {
namespace {

// Null means that the collider does not move here. Meshes are excluded because Bullet's triangle
// tree shapes are meant for static objects, and a mass of 0 would make the copy static anyway.
PhysicsBody* MovingBodyOf(const Collider& collider) {
    if (collider.isTrigger || std::holds_alternative<MeshShape>(collider.Shape()))
        return nullptr;
    auto* body = collider.Owner().Find<PhysicsBody>();
    return body && body->IsLive() && !body->isKinematic && body->mass > 0 ? body : nullptr;
}

/// Where a body may get to in one step, with room for what it may push against.
Bounds ReachOf(const Collider& collider, const PhysicsBody& body) {
    constexpr float k_Room = 0.5f;
    const Bounds reach = collider.WorldBounds();
    // With a speed of 10 and a step of 0.02, for example, travel is 0.2 + 0.5 = 0.7, so the box
    // grows by 1.4 along each axis. The direction of motion is not considered.
    const float travel = glm::length(body.velocity) * FrameTime::k_FixedStep + k_Room;
    return Bounds::Around(reach.Center(), reach.Size() + Vec3(2 * travel));
}

} // namespace

bool BodySimulation::IsNeeded(std::span<Collider* const> colliders) {
    return std::ranges::any_of(colliders, [](const Collider* collider) { return MovingBodyOf(*collider) != nullptr; });
}

void BodySimulation::Step(std::span<Collider* const> colliders, const Vec3& gravity) {
    std::vector<Bounds> reaches;
    for (const Collider* collider : colliders) {
        if (const PhysicsBody* body = MovingBodyOf(*collider))
            reaches.push_back(ReachOf(*collider, *body));
    }
    const auto isNearABody = [&](const Collider& collider) {
        const Bounds bounds = collider.WorldBounds();
        // A moving body overlaps its own reach, so this filter leaves out only colliders that no
        // body can get near.
        return std::ranges::any_of(reaches, [&](const Bounds& reach) { return reach.Overlaps(bounds); });
    };

    std::vector<std::pair<Copy, btTransform>> copies;
    for (const Collider* collider : colliders) {
        if (!isNearABody(*collider))
            continue;
        auto copy = CopyIn(*collider);
        if (!copy)
            continue;
        // Comes before SetInMotion, because adding a body gives it the world's gravity and would
        // overwrite its own.
        m_World.addRigidBody(copy->rigid.get());
        if (copy->body)
            SetInMotion(*copy, gravity);
        const btTransform pose = copy->rigid->getWorldTransform();
        // Moving the copy leaves the rigid body where it is on the heap, so the world's pointer to
        // it stays valid.
        copies.emplace_back(std::move(*copy), pose);
    }
    // With 0 substeps Bullet advances by exactly this time in one step, without saving up or
    // interpolating.
    m_World.stepSimulation(FrameTime::k_FixedStep, 0);
    for (const auto& [copy, before] : copies) {
        // Must happen before the copies are destroyed, or the world would keep pointers to freed
        // bodies.
        m_World.removeRigidBody(copy.rigid.get());
        if (copy.body)
            CopyOut(copy, before);
    }
}

std::optional<BodySimulation::Copy> BodySimulation::CopyIn(const Collider& collider) {
    if (collider.isTrigger)
        return std::nullopt;
    Copy copy{.object = &collider.Owner(), .body = MovingBodyOf(collider)};
    btTransform pose;
    if (std::holds_alternative<MeshShape>(collider.Shape())) {
        copy.tree = m_Trees.Of(collider);
        if (!copy.tree)
            return std::nullopt;
        const auto placement = Placement::FromMatrix(collider.Owner().LocalToWorld());
        // Wraps the unscaled tree by reference, so the copy has to hold the tree as long as the
        // shape.
        copy.shape = std::make_unique<btScaledBvhTriangleMeshShape>(&copy.tree->Shape(), ToBullet(placement.scale));
        pose = ToBullet(placement.position, placement.rotation);
    } else {
        auto convex = PlacedConvex::Of(collider);
        copy.shape = std::move(convex.shape);
        pose = convex.pose;
    }

    btVector3 inertia(0, 0, 0);
    // Bullet treats zero inertia as impossible to turn, which is what keeps an upright body from
    // tipping over.
    if (copy.body && !copy.body->keepsUpright)
        copy.shape->calculateLocalInertia(copy.body->mass, inertia);
    // A mass of 0 makes the copy a fixed obstacle. Without a motion state, the pose is read from
    // the rigid body itself.
    btRigidBody::btRigidBodyConstructionInfo info(copy.body ? copy.body->mass : 0, nullptr, copy.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    copy.rigid = std::make_unique<btRigidBody>(info);
    return copy;
}

void BodySimulation::SetInMotion(Copy& copy, const Vec3& gravity) {
    PhysicsBody& body = *copy.body;
    copy.rigid->setGravity(ToBullet(body.usesGravity ? gravity : Vec3(0)));
    // Dividing slows the body without reversing it, however large the drag: 10 with drag 0.5 and a
    // step of 0.02 becomes 10 / 1.01, about 9.9.
    copy.rigid->setLinearVelocity(ToBullet(body.velocity / (1 + body.drag * FrameTime::k_FixedStep)));
    copy.rigid->setAngularVelocity(ToBullet(body.keepsUpright ? Vec3(0) : body.angularVelocity));
    // Emptied as it is read, so a pending spin acts in one step only.
    copy.rigid->applyTorqueImpulse(ToBullet(std::exchange(body.m_PendingSpin, Vec3(0))));
}

void BodySimulation::CopyOut(const Copy& copy, const btTransform& before) {
    // The motion in world space, not the new pose, because the shape's pose may differ from the
    // object's. A shape that falls from height 1 to 0.9 moves an object at height 0 to -0.1.
    const btTransform change = copy.rigid->getWorldTransform() * before.inverse();
    const btQuaternion turn = change.getRotation();
    // Bullet's quaternion is taken apart by name because Quat expects w first.
    copy.object->SetPose(FromBullet(change * ToBullet(copy.object->Position())),
                         Quat(turn.w(), turn.x(), turn.y(), turn.z()) * copy.object->Rotation());
    // Written back so that the next step starts with the effect of this step's contacts and
    // gravity.
    copy.body->velocity = FromBullet(copy.rigid->getLinearVelocity());
    copy.body->angularVelocity = FromBullet(copy.rigid->getAngularVelocity());
}

} // namespace Quarn
