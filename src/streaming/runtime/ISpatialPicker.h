#pragma once

#include "core/Geometry.h"

#include <span>
#include <vector>

namespace Quarn {

class SceneObject;

/// Finds what lies along a ray or a path, or near an object. Each pick first empties `results`. Main thread only.
template <class T>
class ISpatialPicker {
public:
    virtual ~ISpatialPicker() = default;

    virtual void Pick(const Ray& ray, std::vector<T>& results) = 0;
    /// For a controller's ray, which is cast again in every frame.
    virtual void VRPick(const Ray& ray, std::vector<T>& results) = 0;
    virtual void Pick(std::span<const Vec3> samplePoints, std::vector<T>& results) = 0;
    /// What lies within the distance of a point, in the same space as the picker's rays.
    virtual void Pick(float distance, std::vector<T>& results, const Vec3& origin) = 0;
};

} // namespace Quarn
