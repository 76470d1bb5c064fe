/*
 * Answers three kinds of pick by handing the collection a function that gives a box's distance, or
 * nothing for a miss. The collection does the searching; this code only defines the measure and
 * how many results are wanted.
 */
#include "streaming/nodes/spatial/BoxPicker.h"

#include "engine/scene/SceneObject.h"
#include "streaming/nodes/spatial/DisplayLimit.h"

namespace Quarn {

void BoxPicker::Pick(const Ray& ray, std::vector<SpatialResult>& results) {
    m_Collection->Search([&ray](const Bounds& box) { return box.Intersect(ray); }, SelectedObjectsMax(), results);
}

// Fewer than two points make no ray, and so nothing is hit.
void BoxPicker::Pick(std::span<const Vec3> samplePoints, std::vector<SpatialResult>& results) {
    std::vector<Ray> rays;
    for (size_t next = 1; next < samplePoints.size(); ++next)
        rays.push_back({samplePoints[next - 1], Normalized(samplePoints[next] - samplePoints[next - 1])});

    // The first ray to hit decides, even if a later one passes closer. For points (0,0,0), (0,0,5)
    // and (0,5,5), a box hit 2 along the second ray gets 2 + 5 = 7.
    const auto alongFirstRayToHit = [&rays](const Bounds& box) -> std::optional<float> {
        for (const Ray& ray : rays) {
            if (const auto distance = box.Intersect(ray))
                return *distance + glm::distance(rays.front().origin, ray.origin);
        }
        return std::nullopt;
    };
    m_Collection->Search(alongFirstRayToHit, SelectedObjectsMax(), results);
}

// Squares on both sides spare a root: with a reach of 3, a box 2 away passes as 4 <= 9 and gets
// priority 4.
void BoxPicker::Pick(float distance, std::vector<SpatialResult>& results, const Vec3& origin) {
    const auto withinReach = [distance, position = origin](const Bounds& box) {
        const float squared = box.DistanceSquared(position);
        return squared <= distance * distance ? std::optional(squared) : std::nullopt;
    };
    m_Collection->Search(withinReach, DisplayLimit::k_MinNbObjects, results);
}

int BoxPicker::SelectedObjectsMax() const {
    // Tools keep their picker after the project has closed, and possibly after the settings' node is gone.
    return m_Collection->ObjectCount() > 0 ? m_Settings.selectedObjectsMax : 0;
}

} // namespace Quarn
