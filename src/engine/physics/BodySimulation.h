#pragma once

#include "engine/physics/BulletShapes.h"

#include <btBulletDynamicsCommon.h>

#include <span>

namespace Quarn {

class PhysicsBody;

/// Moves the scene's bodies with Bullet's solver. The scene stays the only truth: each step copies in the bodies and
/// the colliders within their reach, and the results out, which is cheap for the handful that are ever near a body.
class BodySimulation {
public:
    explicit BodySimulation(TriangleTrees& trees) : m_Trees(trees) {}

    static bool IsNeeded(std::span<Collider* const> colliders);
    void Step(std::span<Collider* const> colliders, const Vec3& gravity);

private:
    struct Copy {
        SceneObject* object = nullptr;
        PhysicsBody* body = nullptr;
        std::shared_ptr<TriangleTree> tree;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rigid;
    };

    std::optional<Copy> CopyIn(const Collider& collider);
    static void SetInMotion(Copy& copy, const Vec3& gravity);
    static void CopyOut(const Copy& copy, const btTransform& before);

    TriangleTrees& m_Trees;
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher{&m_Configuration};
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration};
};

} // namespace Quarn
