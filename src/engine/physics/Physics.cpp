/*
 * Answers ray casts, sweeps and overlap queries against the registered colliders, and on each
 * fixed step moves the bodies and then updates the triggers. Every query walks the whole list of
 * colliders. Rays are taken into a collider's own coordinates, while probes and triggers meet it
 * in world space as convex pieces, compared pair by pair with `Separate`. The trees of meshes come
 * from `m_Trees`, which the body simulation shares.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BodySimulation.h"
#include "engine/physics/BulletShapes.h"
#include "engine/scene/Scene.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Quarn {
namespace {

// Sweeps count a gap below this as contact, and `Penetration` ignores overlaps up to it.
constexpr float k_Touching = 1e-4f;
/// A sweep that closes in more slowly than this is sliding past.
constexpr float k_LeastApproach = 2e-3f;
constexpr int k_MostAdvances = 32;
// Keeps the region of a sweep bounded when the filter allows a greater distance.
constexpr float k_LongestSweep = 1e4f;

// `ignore` names an object, so all colliders of that object are passed over.
bool Passes(const Collider& collider, const CastFilter& filter) {
    return (filter.layers & MaskOf(collider.Owner().GetLayer())) != 0 && (filter.triggers || !collider.isTrigger) &&
           &collider.Owner() != filter.ignore;
}

/// A hit on a segment, in the collider's own coordinates.
struct LocalHit {
    float fraction;
    Vec3 normal;
    int triangleIndex = -1;
};

std::optional<LocalHit> CastAtMesh(TriangleTree& tree, const btVector3& from, const btVector3& to) {
    struct Nearest final : btTriangleRaycastCallback {
        Nearest(const TriangleTree& tree, const btVector3& from, const btVector3& to)
            : btTriangleRaycastCallback(from, to, kF_FilterBackfaces), tree(tree) {}

        btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
            hit = {fraction, FromBullet(normal), tree.TriangleIndex(part, index)};
            // The returned fraction becomes the new limit, and Bullet then reports only nearer
            // triangles. The last report is therefore the nearest hit.
            return fraction;
        }

        const TriangleTree& tree;
        std::optional<LocalHit> hit;
    } nearest(tree, from, to);
    tree.Shape().performRaycast(&nearest, from, to);
    return nearest.hit;
}

std::optional<LocalHit> CastAtConvex(const ColliderShape& shape, const btVector3& from, const btVector3& to) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        // GJK finds nothing between a point and a box without margin, so a box is met by its slabs.
        const Vec3 start = FromBullet(from);
        const Vec3 span = FromBullet(to) - start;
        // The whole segment serves as the ray's direction, so the result is a fraction of the
        // segment, and 1 is its end.
        const std::optional<float> enter = Bounds::Around(box->center, box->size).Intersect({start, span});
        if (!enter || *enter <= 0 || *enter > 1)
            return std::nullopt;
        // In units of half the box's size the entered face lies at 1 or -1, so the largest
        // coordinate tells the face. For a box of size (2, 4, 2) at the origin, entry at (1, 1,
        // 0.5) gives (1, 0.5, 0.5) and the normal +x.
        const Vec3 side = (start + span * *enter - box->center) / (box->size * 0.5f);
        int axis = 0;
        for (int other = 1; other < 3; ++other) {
            if (std::abs(side[other]) > std::abs(side[axis]))
                axis = other;
        }
        Vec3 normal{0};
        normal[axis] = side[axis] < 0 ? -1.0f : 1.0f;
        return LocalHit{*enter, normal};
    }
    const auto convex = PlacedConvex::Of(shape, {});
    // Bullet's call asks for an object, but tests the shape and pose passed beside it.
    btCollisionObject object;
    btCollisionWorld::ClosestRayResultCallback nearest(from, to);
    nearest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    const auto at = [](const btVector3& point) { return btTransform(btQuaternion::getIdentity(), point); };
    btCollisionWorld::rayTestSingle(at(from), at(to), &object, convex.shape.get(), convex.pose, nearest);
    if (!nearest.hasHit() || nearest.m_closestHitFraction <= 0)
        return std::nullopt;
    return LocalHit{nearest.m_closestHitFraction, FromBullet(nearest.m_hitNormalWorld)};
}

/// The ray is taken into the collider's coordinates, which makes any scale, shear or mirroring exact.
std::optional<RayHit> CastAt(Collider& collider, const Ray& ray, TriangleTrees& trees) {
    const Mat4 toLocal = collider.Owner().WorldToLocal();
    // The direction is not normalized again, so a parameter along the local ray means the same
    // along the world ray, whatever the scale. As the caller passes a unit direction, it is also
    // the distance in the world.
    const Ray local{TransformPoint(toLocal, ray.origin), TransformVector(toLocal, ray.direction)};
    const Bounds bounds = collider.LocalBounds();
    const float diagonal = glm::length(bounds.Size());
    // Adds 0.05 of the diagonal on every side, which gives flat shapes some thickness and lets a
    // ray from outside start clear of the surface. The padded diagonal is at most about 1.17 of
    // the old one, so a stretch of 1.25 crosses the whole box.
    const auto enter = Bounds::Around(bounds.Center(), bounds.Size() + 0.1f * diagonal).Intersect(local);
    // Only the stretch inside the box is tested, so that precision does not suffer with distance.
    const float stretch = 1.25f * diagonal / glm::length(local.direction);
    // A shape of no size gives a stretch of zero and a direction of no length an infinite one;
    // neither leaves a segment to test.
    if (!enter || !std::isnormal(stretch))
        return std::nullopt;
    const btVector3 from = ToBullet(local.PointAt(*enter));
    const btVector3 to = from + ToBullet(local.direction * stretch);

    std::optional<LocalHit> hit;
    if (const auto* mesh = std::get_if<MeshShape>(&collider.Shape()); !mesh)
        hit = CastAtConvex(collider.Shape(), from, to);
    else if (const auto tree = trees.Of(collider))
        hit = CastAtMesh(*tree, from, to);
    if (!hit)
        return std::nullopt;
    // Entry at 3 and a hit at 0.25 of a stretch of 2 give 3.5. The limit of the filter is left to
    // the caller.
    const float distance = *enter + hit->fraction * stretch;
    return RayHit{ray.PointAt(distance),
                  TransformNormal(collider.Owner().LocalToWorld(), hit->normal),
                  distance,
                  hit->triangleIndex,
                  collider,
                  collider.Owner()};
}

using PieceVisitor = std::function<void(const btConvexShape& piece, const btTransform& pose, int triangleIndex)>;

/// Visits, in world space, the collider's shape or those of its triangles that may lie in the region.
void ForEachPiece(const Collider& collider, const Bounds& region, TriangleTrees& trees, const PieceVisitor& visit) {
    // Comes before the tree is asked for, so a mesh out of reach is never prepared.
    if (!collider.WorldBounds().Overlaps(region))
        return;
    const auto* mesh = std::get_if<MeshShape>(&collider.Shape());
    if (!mesh) {
        const auto convex = PlacedConvex::Of(collider);
        visit(*convex.shape, convex.pose, -1);
        return;
    }
    const auto tree = trees.Of(collider);
    if (!tree)
        return;

    struct Triangles final : btTriangleCallback {
        Triangles(const TriangleTree& tree, const Mat4& toWorld, const PieceVisitor& visit)
            : tree(tree), toWorld(toWorld), visit(visit) {}

        void processTriangle(btVector3* corners, int part, int index) override {
            // Moving the corners to world space carries any scale or shear into the triangle
            // itself, which then needs no pose. The triangle lives only for this call, so a
            // visitor must not keep it.
            const auto corner = [&](int n) { return ToBullet(TransformPoint(toWorld, FromBullet(corners[n]))); };
            btTriangleShape triangle(corner(0), corner(1), corner(2));
            // Bullet's default margin would thicken the triangle.
            triangle.setMargin(0);
            visit(triangle, btTransform::getIdentity(), tree.TriangleIndex(part, index));
        }

        const TriangleTree& tree;
        Mat4 toWorld;
        const PieceVisitor& visit;
    } triangles(*tree, collider.Owner().LocalToWorld(), visit);
    // The box around a turned region is larger than the region, so some visited triangles lie
    // outside it. Visitors must measure for themselves.
    const Bounds local = region.Transformed(collider.Owner().WorldToLocal());
    tree->Shape().processAllTriangles(&triangles, ToBullet(local.min), ToBullet(local.max));
}

PlacedConvex Place(const Probe& probe) {
    return PlacedConvex::Of(CapsuleShape{probe.center, probe.radius, probe.height}, {});
}

Bounds BoundsOf(const Probe& probe) {
    const float width = 2 * probe.radius;
    // The extra `k_Touching` on each side keeps pieces in barely touching bounds from being
    // skipped.
    return Bounds::Around(probe.center, Vec3(width, std::max(width, probe.height), width) + 2 * k_Touching);
}

/// Between convex shapes it is always safe to advance by the gap over the speed at which it closes.
std::optional<RayHit> Advance(const PlacedConvex& mover, const Vec3& direction, float maxDistance,
                              const btConvexShape& piece, const btTransform& piecePose) {
    float distance = 0;
    for (int advance = 0; advance < k_MostAdvances && distance <= maxDistance; ++advance) {
        btTransform pose = mover.pose;
        pose.getOrigin() += ToBullet(direction * distance);
        const auto gap = Separate(*mover.shape, pose, piece, piecePose);
        // The normal points from the piece to the mover, so moving against it closes the gap. No
        // measured gap counts as no approach, which ends in a miss.
        const float approach = gap ? -glm::dot(gap->normal, direction) : 0;
        // Tested before the distance, so that a mover that already overlaps can leave freely. One
        // that presses further in is stopped at distance 0.
        if (approach < k_LeastApproach)
            break;
        if (gap->distance < k_Touching)
            return RayHit{.point = gap->pointOnSecond, .normal = gap->normal, .distance = distance};
        // A gap of 2 closing at 0.5 per unit of travel allows a step of 4.
        distance += gap->distance / approach;
    }
    // Also reached when the advances run out before contact.
    return std::nullopt;
}

} // namespace

Physics::Physics(Scene& scene)
    : m_Trees(std::make_unique<TriangleTrees>()),
      m_FixedStep(scene.On(FramePhase::FixedStep, [this] { OnFixedStep(); })) {}

// Defined where `TriangleTrees` and `BodySimulation` are complete types, as destroying them
// requires.
Physics::~Physics() = default;

std::vector<RayHit> Physics::CastRayAll(const Ray& ray, const CastFilter& filter) const {
    // Makes distances come out in world units, whatever the length of the given direction.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    std::vector<RayHit> hits;
    for (Collider* collider : m_Colliders) {
        if (!Passes(*collider, filter))
            continue;
        if (auto hit = CastAt(*collider, unit, *m_Trees); hit && hit->distance <= filter.maxDistance)
            hits.push_back(std::move(*hit));
    }
    // Each collider gives at most one hit, its nearest. Hits at equal distance keep the order of
    // `m_Colliders`.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> Physics::CastRay(const Ray& ray, const CastFilter& filter) const {
    // Casts at every collider and takes the first after sorting, so it costs no less than
    // `CastRayAll`.
    auto hits = CastRayAll(ray, filter);
    return hits.empty() ? std::nullopt : std::optional(std::move(hits.front()));
}

std::optional<RayHit> Physics::Sweep(const Probe& probe, const Vec3& direction, const CastFilter& filter) const {
    const Vec3 unit = Normalized(direction);
    float reach = std::min(filter.maxDistance, k_LongestSweep);
    // Grown to hold the probe at both ends, the box covers the whole path between them.
    Bounds region = BoundsOf(probe);
    region.Include(BoundsOf({probe.center + unit * reach, probe.radius, probe.height}));
    const PlacedConvex mover = Place(probe);

    std::optional<RayHit> nearest;
    for (Collider* collider : m_Colliders) {
        if (!Passes(*collider, filter))
            continue;
        ForEachPiece(*collider, region, *m_Trees, [&](const btConvexShape& piece, const btTransform& pose, int index) {
            if (const auto hit = Advance(mover, unit, reach, piece, pose)) {
                // Shortens the sweep for the pieces that follow, so a later hit is never further
                // away than the one it replaces.
                reach = hit->distance;
                nearest = {hit->point, hit->normal, hit->distance, index, collider, collider->Owner()};
            }
        });
    }
    return nearest;
}

std::optional<Vec3> Physics::Penetration(const Probe& probe, const CastFilter& filter) const {
    const PlacedConvex placed = Place(probe);
    // Only the deepest overlap counts, and ways out of several pieces are not added up. Moving by
    // the result can leave other overlaps, which is why `CapsuleMover::Free` asks repeatedly.
    float deepest = k_Touching;
    std::optional<Vec3> way;
    for (const Collider* collider : m_Colliders) {
        if (!Passes(*collider, filter))
            continue;
        ForEachPiece(*collider, BoundsOf(probe), *m_Trees,
                     [&](const btConvexShape& piece, const btTransform& pose, int) {
                         if (const auto gap = Separate(*placed.shape, placed.pose, piece, pose);
                             gap && -gap->distance > deepest) {
                             deepest = -gap->distance;
                             // The normal points toward the probe: a distance of -0.02 gives a
                             // move of 0.02 along it.
                             way = gap->normal * deepest;
                         }
                     });
    }
    return way;
}

size_t Physics::HeldTriangles() const {
    return m_Trees->HeldTriangles();
}

void Physics::Add(Collider& collider) {
    collider.m_Index = m_Colliders.size();
    m_Colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    // The last collider fills the gap, so removal takes constant time but changes the order.
    // Removing index 1 of 5 moves the collider at 4 to 1. If the removed one is itself the last,
    // it is written onto itself and then dropped. The collider must be in the list, as `m_Index`
    // is used unchecked.
    m_Colliders.back()->m_Index = collider.m_Index;
    m_Colliders[collider.m_Index] = m_Colliders.back();
    m_Colliders.pop_back();
}

void Physics::OnFixedStep() {
    // Bodies move first, so that triggers see where they end up in this step.
    if (!BodySimulation::IsNeeded(m_Colliders)) {
        m_Bodies.reset();
    } else {
        if (!m_Bodies)
            m_Bodies = std::make_unique<BodySimulation>(*m_Trees);
        m_Bodies->Step(m_Colliders, gravity);
    }

    // A handler may add and remove colliders.
    std::vector<Handle<Collider>> triggers;
    std::ranges::copy_if(m_Colliders, std::back_inserter(triggers), &Collider::isTrigger);
    for (const auto& trigger : triggers) {
        // Checked right before use, since a handler of an earlier trigger may have removed this
        // one.
        if (trigger && trigger->IsLive())
            UpdateTrigger(*trigger);
    }
}

void Physics::UpdateTrigger(Collider& trigger) {
    std::vector<Handle<Collider>> inside;
    for (Collider* other : m_Colliders) {
        // Also skips the trigger itself.
        if (other->isTrigger || std::holds_alternative<MeshShape>(other->Shape()))
            continue;
        const auto visitor = PlacedConvex::Of(*other);
        bool overlaps = false;
        ForEachPiece(trigger, other->WorldBounds(), *m_Trees,
                     [&](const btConvexShape& piece, const btTransform& pose, int) {
                         const auto gap = Separate(*visitor.shape, visitor.pose, piece, pose);
                         // One overlapping piece is enough, and merely touching at distance 0 does
                         // not count as inside.
                         overlaps = overlaps || (gap && gap->distance < 0);
                     });
        if (overlaps)
            inside.emplace_back(other);
    }

    // Stored before any event is raised, while the loops below run over local copies. A handler
    // may thus disable the trigger, which clears `m_Inside`, without upsetting them.
    const auto before = std::exchange(trigger.m_Inside, inside);
    const auto announce = [weakTrigger = Handle(trigger)](const auto& these, const auto& notIn, auto event) {
        for (const Handle<Collider>& other : these) {
            // Both handles are tested before each event, since the previous handler may have
            // destroyed either object. A collider that no longer exists is not announced as gone.
            if (weakTrigger && other && std::ranges::find(notIn, other) == notIn.end())
                ((*weakTrigger).*event).Raise(*other);
        }
    };
    // With A and B inside before and B and C now, A exits first, then C enters, and B raises
    // nothing.
    announce(before, inside, &Collider::triggerExited);
    announce(inside, before, &Collider::triggerEntered);
}

} // namespace Quarn
