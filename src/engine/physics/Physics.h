#pragma once

#include "core/Geometry.h"
#include "core/Subscription.h"
#include "engine/physics/RayHit.h"
#include "engine/scene/Layers.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Quarn {

class BodySimulation;
class Scene;
class TriangleTrees;

/// Which colliders a cast can meet.
struct CastFilter {
    float maxDistance = std::numeric_limits<float>::infinity();
    LayerMask layers = k_AllLayers;
    bool triggers = true;
    /// Colliders on this object are passed through.
    const SceneObject* ignore = nullptr;
};

/// An upright capsule in world space; a sphere when its height is no more than its width.
struct Probe {
    Vec3 center{0};
    float radius = 0;
    float height = 0;
};

/// Answers questions about a scene's live colliders, as they stand at that moment: `scene.System<Physics>()`.
class Physics {
public:
    explicit Physics(Scene& scene);
    ~Physics();

    /// One hit for each collider, nearest first. A ray that starts inside a solid shape does not meet it.
    std::vector<RayHit> CastRayAll(const Ray& ray, const CastFilter& filter = {}) const;
    std::optional<RayHit> CastRay(const Ray& ray, const CastFilter& filter = {}) const;

    /// The first thing that the probe runs into as it moves; the distance is how far it got.
    std::optional<RayHit> Sweep(const Probe& probe, const Vec3& direction, const CastFilter& filter) const;
    std::optional<RayHit> CastSphere(const Ray& ray, float radius, const CastFilter& filter) const {
        return Sweep({ray.origin, radius}, ray.direction, filter);
    }

    /// The shortest move that frees the probe from what it is deepest inside; none if it is free.
    std::optional<Vec3> Penetration(const Probe& probe, const CastFilter& filter) const;

    size_t ColliderCount() const { return m_Colliders.size(); }
    /// The triangles in the search trees of mesh colliders. A tree goes with the last collider of its mesh.
    size_t HeldTriangles() const;

    Vec3 gravity{0, -9.81f, 0};

private:
    friend class Collider;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void OnFixedStep();
    void UpdateTrigger(Collider& trigger);

    std::vector<Collider*> m_Colliders;
    std::unique_ptr<TriangleTrees> m_Trees;
    std::unique_ptr<BodySimulation> m_Bodies;
    Subscription m_FixedStep;
};

} // namespace Quarn
