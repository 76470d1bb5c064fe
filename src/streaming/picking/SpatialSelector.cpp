/*
 * Finds the objects of the model that a ray, a path or a distance reaches. Ray and path picks ask
 * the spatial picker for candidates in the model's space, lend colliders to their meshes, cast in
 * world space, and then let `PostRaycast` filter the hits before the colliders go. A distance pick
 * needs only the candidates. `m_ColliderCache` holds just the lent colliders, so those that
 * objects already had are left alone.
 */
#include "streaming/picking/SpatialSelector.h"

#include "core/ScopeExit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "platform/Log.h"

namespace Quarn {

void SpatialSelector::Pick(const Ray& ray, std::vector<PickResult>& results) {
    VRPick(ray, results);
    FinishPick(results);
}

// Skips `PostRaycast` and leaves the lent colliders in place, so a caller that casts every frame
// can reuse them; `CleanCache` removes them.
void SpatialSelector::VRPick(const Ray& ray, std::vector<PickResult>& results) {
    results.clear();
    if (!HasModel())
        return;

    const Mat4 toModel = WorldRoot->WorldToLocal();
    std::vector<SpatialResult> candidates;
    SpatialPicker->Pick({TransformPoint(toModel, ray.origin), TransformVector(toModel, ray.direction)}, candidates);
    AddColliders(candidates);
    Cast(ray, std::numeric_limits<float>::infinity(), 0, results);
}

void SpatialSelector::Pick(std::span<const Vec3> samplePoints, std::vector<PickResult>& results) {
    // Returns before clearing, so `results` keeps its earlier content here.
    if (samplePoints.size() < 3) {
        Log::Error("[SpatialSelector] cannot use Raycast(Vector3[] samplePoints, [...]) with 2 or less sample points! "
                   "Try using Raycast(Ray ray, [...]) instead!");
        return;
    }
    results.clear();
    if (!HasModel())
        return;

    const Mat4 toModel = WorldRoot->WorldToLocal();
    std::vector<Vec3> inModel;
    for (const Vec3& point : samplePoints)
        inModel.push_back(TransformPoint(toModel, point));
    std::vector<SpatialResult> candidates;
    SpatialPicker->Pick(inModel, candidates);
    AddColliders(candidates);

    // Hit distances run along the whole path: if the first segment is 3 long, a hit 1 into the
    // second is reported at 4.
    float distanceSoFar = 0;
    for (size_t next = 1; next < samplePoints.size(); ++next) {
        const Vec3 segment = samplePoints[next] - samplePoints[next - 1];
        const float length = glm::length(segment);
        // Two equal points have no direction, and dividing by their distance would give one that
        // is not a number.
        if (length > 0)
            Cast({samplePoints[next - 1], segment / length}, length, distanceSoFar, results);
        distanceSoFar += length;
    }
    FinishPick(results);
}

void SpatialSelector::Pick(float distance, std::vector<PickResult>& results, const Vec3& origin) {
    results.clear();
    if (!HasModel())
        return;

    // The spatial filter works in the model root's space, which AR moves and scales.
    const Mat4 toModel = WorldRoot->WorldToLocal();
    std::vector<SpatialResult> candidates;
    // The distance is converted by the length of a vector along x, which suits a root scaled
    // evenly. At half scale, 1 in the world becomes 2 in the model.
    SpatialPicker->Pick(glm::length(TransformVector(toModel, Vec3(distance, 0, 0))), candidates,
                        TransformPoint(toModel, origin));
    for (const SpatialResult& candidate : candidates) {
        if (const Handle<SceneObject> object = candidate.object->LoadedObject())
            results.push_back({.object = object, .hit = {}});
    }
}

void SpatialSelector::Pick(float distance, std::vector<PickResult>& results, const SceneObject& origin) {
    Pick(distance, results, origin.Position());
}

void SpatialSelector::CleanCache() {
    // Empties the cache before destroying anything. A handle may already be empty if its object
    // has gone.
    for (const Handle<Collider>& collider : std::exchange(m_ColliderCache, {})) {
        if (collider)
            collider->DestroyNow();
    }
}

void SpatialSelector::AddColliders(const std::vector<SpatialResult>& candidates) {
    // Lent colliders that the candidates still need are kept, so that a ray cast again every frame adds none; the
    // others go, so that pointing about does not leave colliders everywhere the ray has been.
    std::vector<Handle<Collider>> lent;
    for (const SpatialResult& candidate : candidates) {
        const Handle<SceneObject> object = candidate.object->LoadedObject();
        if (!object)
            continue;
        for (MeshVisual* visual : object->FindAllInChildren<MeshVisual>()) {
            // A collider that is not in the cache belongs to the object itself; it serves the cast
            // but is never listed for destruction.
            Collider* collider = visual->Owner().Find<Collider>();
            if (!collider)
                lent.emplace_back(visual->Owner().Add<Collider>(MeshShape{visual->GetMesh()}));
            else if (std::ranges::find(m_ColliderCache, Handle<Collider>(*collider)) != m_ColliderCache.end())
                lent.emplace_back(*collider);
        }
    }
    // Runs after all candidates have been gone through, since only then is it known which lent
    // colliders are still needed.
    for (const Handle<Collider>& collider : m_ColliderCache) {
        if (collider && std::ranges::find(lent, collider) == lent.end())
            collider->DestroyNow();
    }
    m_ColliderCache = std::move(lent);
}

void SpatialSelector::Cast(const Ray& ray, float length, float distanceSoFar, std::vector<PickResult>& results) const {
    Scene& scene = WorldRoot->GetScene();
    // Triggers, such as annotation markers, are no surface to land on or to select.
    const CastFilter filter{.maxDistance = length, .layers = ~MaskOf(scene.LayerNamed("Avatars")), .triggers = false};
    std::vector<RayHit> hits = scene.System<Physics>().CastRayAll(ray, filter);
    // The cap holds for each cast, so a path may return up to that many hits for each segment.
    hits.resize(std::min(hits.size(), k_MaxResultsCount));
    for (RayHit& hit : hits) {
        hit.distance += distanceSoFar;
        results.push_back({hit.object, hit});
    }
}

void SpatialSelector::FinishPick(std::vector<PickResult>& results) {
    // The colliders must outlast `PostRaycast`, which may read the mesh through a hit's collider.
    // The guard removes them afterwards, even if it throws.
    const ScopeExit clean([this] { CleanCache(); });
    PostRaycast(results);
}

} // namespace Quarn
