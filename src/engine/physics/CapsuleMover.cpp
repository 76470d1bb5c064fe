#include "engine/physics/CapsuleMover.h"

#include "engine/scene/Scene.h"

namespace Quarn {
namespace {

/// The gap kept to every surface, so that the next move starts free.
constexpr float k_Skin = 0.005f;
constexpr float k_LeastMotion = 1e-5f;
constexpr int k_MostSlides = 4;
constexpr float k_EdgeProbe = 0.02f;

Vec3 Level(const Vec3& v) {
    return {v.x, 0, v.z};
}

} // namespace

CapsuleMover::CapsuleMover(const CapsuleShape& capsule)
    : m_Capsule(capsule), m_Physics(GetScene().System<Physics>()), m_Collider(Owner().Add<Collider>(capsule)) {}

MoveContacts CapsuleMover::Move(const Vec3& motion) {
    const Vec3 origin = Owner().Position() + m_Capsule.center;
    Path start{.center = origin};
    Free(start);
    Rise(start, motion.y);

    Path path = start;
    Stride(path, Level(motion));
    Descend(path, -motion.y);

    // Stopped from the side, try again from a step higher, and take that way if it lands further on.
    if (path.contacts.sides && m_GroundHeight && motion.y <= 0) {
        Path stepped = start;
        Rise(stepped, stepHeight);
        const float risen = stepped.center.y - start.center.y;
        stepped.contacts = {};
        Stride(stepped, Level(motion));
        Descend(stepped, risen - motion.y);
        const auto progress = [&](const Path& way) {
            return glm::dot(way.center - start.center, Normalized(Level(motion)));
        };
        if (stepped.groundHeight && *stepped.groundHeight <= *m_GroundHeight + stepHeight + k_Skin &&
            progress(stepped) > progress(path) + k_LeastMotion)
            path = std::move(stepped);
    }

    m_GroundHeight = path.groundHeight;
    m_Velocity = (path.center - origin) / FrameTime::k_FixedStep;
    Owner().SetPosition(path.center - m_Capsule.center);
    for (const RayHit& hit : path.hits)
        touched.Raise(hit);
    return path.contacts;
}

/// Goes as far as it can, leaves the rest in `motion`, and gives what was in the way.
const RayHit* CapsuleMover::Advance(Path& path, Vec3& motion) const {
    const float length = glm::length(motion);
    if (length < k_LeastMotion)
        return nullptr;
    const Vec3 direction = motion / length;
    const auto hit = m_Physics.Sweep({path.center, m_Capsule.radius + k_Skin, m_Capsule.height + 2 * k_Skin}, direction,
                                     Filter(length));
    const float covered = hit ? hit->distance : length;
    path.center += direction * covered;
    motion = direction * (length - covered);
    return hit ? &path.hits.emplace_back(*hit) : nullptr;
}

void CapsuleMover::Free(Path& path) const {
    for (int attempt = 0; attempt < k_MostSlides; ++attempt) {
        const auto way = m_Physics.Penetration({path.center, m_Capsule.radius, m_Capsule.height}, Filter(0));
        if (!way)
            return;
        path.center += *way + Normalized(*way) * k_Skin;
    }
}

void CapsuleMover::Rise(Path& path, float height) const {
    Vec3 motion = k_Up * std::max(height, 0.0f);
    if (Advance(path, motion))
        path.contacts.above = true;
}

void CapsuleMover::Stride(Path& path, Vec3 motion) const {
    const Vec3 wanted = motion;
    // Sliding out of one wall of a corner must not carry the walker backwards along the other.
    for (int slide = 0; slide < k_MostSlides && glm::dot(motion, wanted) > 0; ++slide) {
        const RayHit* hit = Advance(path, motion);
        if (!hit)
            return;
        const bool isRamp = IsGentle(hit->normal);
        path.contacts.sides = path.contacts.sides || !isRamp;
        motion = ProjectOnPlane(motion, isRamp ? hit->normal : Level(hit->normal));
    }
}

void CapsuleMover::Descend(Path& path, float depth) const {
    Vec3 motion = -k_Up * std::max(depth, 0.0f);
    for (int slide = 0; slide < k_MostSlides; ++slide) {
        const RayHit* hit = Advance(path, motion);
        if (!hit)
            return;
        if (Supports(*hit)) {
            path.contacts.below = true;
            path.groundHeight = hit->point.y;
            return;
        }
        motion = ProjectOnPlane(motion, hit->normal);
    }
}

bool CapsuleMover::Supports(const RayHit& hit) const {
    if (IsGentle(hit.normal))
        return true;
    // On the edge of a step the contact is steep, though the tread just behind it is not.
    const Vec3 behindEdge = hit.point + (k_Up - Normalized(Level(hit.normal)) * 0.5f) * k_EdgeProbe;
    const auto tread = m_Physics.CastRay({behindEdge, -k_Up}, Filter(2 * k_EdgeProbe));
    return hit.normal.y > 0 && tread && IsGentle(tread->normal);
}

bool CapsuleMover::IsGentle(const Vec3& normal) const {
    return Angle(normal, k_Up) <= slopeLimit;
}

CastFilter CapsuleMover::Filter(float maxDistance) const {
    return {.maxDistance = maxDistance, .triggers = false, .ignore = &Owner()};
}

} // namespace Quarn
