#pragma once

#include "streaming/runtime/ISpatialCollection.h"
#include "streaming/runtime/ISpatialPicker.h"

namespace Quarn {

struct SpatialFilterSettings;

/// Picks a collection's objects by their boxes, loaded or not, nearest first. Rays and points are in the model's own
/// coordinates, and a result's priority is its distance. Once the collection is empty the settings are not looked at.
class BoxPicker final : public ISpatialPicker<SpatialResult> {
public:
    BoxPicker(std::shared_ptr<const ISpatialCollection> collection, const SpatialFilterSettings& settings)
        : m_Collection(std::move(collection)), m_Settings(settings) {}

    void Pick(const Ray& ray, std::vector<SpatialResult>& results) override;
    void VRPick(const Ray& ray, std::vector<SpatialResult>& results) override { Pick(ray, results); }
    /// Along the endless ray from each point through the next.
    void Pick(std::span<const Vec3> samplePoints, std::vector<SpatialResult>& results) override;
    /// At most 100 objects, by squared distance.
    void Pick(float distance, std::vector<SpatialResult>& results, const Vec3& origin) override;

private:
    int SelectedObjectsMax() const;

    std::shared_ptr<const ISpatialCollection> m_Collection;
    const SpatialFilterSettings& m_Settings;
};

} // namespace Quarn
