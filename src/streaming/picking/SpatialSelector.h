#pragma once

#include "streaming/picking/PickResult.h"
#include "streaming/runtime/ISpatialObject.h"
#include "streaming/runtime/ISpatialPicker.h"

#include <memory>

namespace Quarn {

/// Finds the surfaces that a ray or a path meets, in world space.
///
/// The model has no colliders. The selector asks the spatial filter which boxes are in the way, and lends colliders to
/// the meshes of those objects for the length of the pick. Other colliders are met too, except avatars'.
class SpatialSelector : public ISpatialPicker<PickResult> {
public:
    /// The most hits of one ray.
    static constexpr size_t k_MaxResultsCount = 10;

    /// Both come from the open project. Without either, every pick is a miss.
    std::shared_ptr<ISpatialPicker<SpatialResult>> SpatialPicker;
    Handle<SceneObject> WorldRoot;

    SpatialSelector() = default;
    SpatialSelector(const SpatialSelector&) = delete;
    SpatialSelector& operator=(const SpatialSelector&) = delete;
    ~SpatialSelector() override { CleanCache(); }

    /// Nearest first.
    void Pick(const Ray& ray, std::vector<PickResult>& results) override;
    /// As `Pick`, without `PostRaycast`: the colliders of the ray's candidates stay until `CleanCache` or the next
    /// pick, which takes back those that its own candidates do not need.
    void VRPick(const Ray& ray, std::vector<PickResult>& results) override;
    /// Along a path of at least three points; distances run along the whole of it.
    void Pick(std::span<const Vec3> samplePoints, std::vector<PickResult>& results) override;
    /// The loaded instances whose boxes are within the distance of a point in the world, whether or not they are
    /// shown.
    void Pick(float distance, std::vector<PickResult>& results, const Vec3& origin) override;
    void Pick(float distance, std::vector<PickResult>& results, const SceneObject& origin);

    /// Takes back the colliders that were lent.
    void CleanCache();

protected:
    /// Gets the hits, nearest first, while their colliders still exist, and may drop some.
    virtual void PostRaycast(std::vector<PickResult>&) {}

private:
    bool HasModel() const { return SpatialPicker && WorldRoot; }
    void AddColliders(const std::vector<SpatialResult>& candidates);
    void Cast(const Ray& ray, float length, float distanceSoFar, std::vector<PickResult>& results) const;
    void FinishPick(std::vector<PickResult>& results);

    std::vector<Handle<Collider>> m_ColliderCache;
};

} // namespace Quarn
