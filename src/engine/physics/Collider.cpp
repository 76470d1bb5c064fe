/*
 * Registers a collider with the scene's `Physics` while it is enabled, and gives the bounds by
 * which queries rule it out early.
 */
#include "engine/physics/Collider.h"

#include "core/Overloaded.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace Quarn {

const Mesh* Collider::GetMesh() const {
    const auto* shape = std::get_if<MeshShape>(&m_Shape);
    return shape ? shape->mesh.get() : nullptr;
}

Bounds Collider::LocalBounds() const {
    return std::visit(
        Overloaded{[](const MeshShape& shape) { return shape.mesh ? shape.mesh->GetBounds() : Bounds{}; },
                   [](const BoxShape& box) { return Bounds::Around(box.center, box.size); },
                   [](const SphereShape& sphere) { return Bounds::Around(sphere.center, Vec3(2 * sphere.radius)); },
                   [](const CapsuleShape& capsule) {
                       // A capsule lower than it is wide counts as a sphere: radius 0.5 and height
                       // 0.6 give a cube of side 1.
                       const float width = 2 * capsule.radius;
                       return Bounds::Around(capsule.center, {width, std::max(capsule.height, width), width});
                   }},
        m_Shape);
}

Bounds Collider::WorldBounds() const {
    return LocalBounds().Transformed(Owner().LocalToWorld());
}

void Collider::OnEnable() {
    GetScene().System<Physics>().Add(*this);
}

void Collider::OnDisable() {
    GetScene().System<Physics>().Remove(*this);
    // Forgotten without raising `triggerExited`, so whatever is still inside enters anew once the
    // trigger is enabled again.
    m_Inside.clear();
}

void Collider::CopyTo(SceneObject& clone) const {
    // The clone shares the mesh, but gets no event handlers.
    clone.Add<Collider>(m_Shape).isTrigger = isTrigger;
}

} // namespace Quarn
