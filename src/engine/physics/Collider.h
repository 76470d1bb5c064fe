#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"

#include <memory>
#include <variant>

namespace Quarn {

class Mesh;
class TriangleTree;

// Shapes are in the object's own coordinates.

/// Solid from the front of its triangles for rays, and from both sides for everything else.
struct MeshShape {
    std::shared_ptr<const Mesh> mesh;
};
struct BoxShape {
    Vec3 center{0};
    Vec3 size{1};
};
struct SphereShape {
    Vec3 center{0};
    float radius = 0.5f;
};
/// Upright; the height includes both caps.
struct CapsuleShape {
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
};
using ColliderShape = std::variant<MeshShape, BoxShape, SphereShape, CapsuleShape>;

/// Gives its object a shape that rays, sweeps and bodies meet, from the moment it is live. Adding one is cheap:
/// a mesh is only prepared when a query first reaches it.
class Collider final : public Component {
public:
    explicit Collider(ColliderShape shape) : m_Shape(std::move(shape)) {}

    const ColliderShape& Shape() const { return m_Shape; }
    void SetShape(ColliderShape shape) {
        m_Shape = std::move(shape);
        m_Tree = nullptr;
    }
    /// None unless the shape is a mesh.
    const Mesh* GetMesh() const;
    Bounds LocalBounds() const;
    Bounds WorldBounds() const;

    /// A trigger stops nothing. It reports, every fixed step, the boxes, spheres and capsules that come and go.
    bool isTrigger = false;
    Event<Collider&> triggerEntered;
    Event<Collider&> triggerExited;

private:
    friend class Physics;
    friend class TriangleTrees;

    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(SceneObject& clone) const override;

    ColliderShape m_Shape;
    size_t m_Index = 0;
    std::vector<Handle<Collider>> m_Inside;
    /// Built when a query first needs it, and gone with the collider.
    mutable std::shared_ptr<TriangleTree> m_Tree;
};

} // namespace Quarn
