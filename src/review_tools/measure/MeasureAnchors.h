#pragma once

#include "app/state/records/MeasureToolStateData.h"
#include "core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace Quarn {

/// A measured point on a surface, in world space.
struct PointAnchor {
    /// The instance id of the picked scene object.
    std::uintptr_t objectId = 0;
    AnchorType type = AnchorType::Point;
    Vec3 position{0};
    /// The surface's normal in the world, not normalised.
    Vec3 normal{0};

    bool operator==(const PointAnchor&) const = default;
};

struct SelectionContext {
    PointAnchor selectedAnchor;
};

/// What the last picks found on one model object. The measure tool adds it to every object that it picks.
class AnchorSelectionContext final : public Component {
public:
    std::vector<SelectionContext> SelectionContextList;

    /// None while the list is empty.
    const SelectionContext* LastContext() const {
        return SelectionContextList.empty() ? nullptr : &SelectionContextList.back();
    }
};

namespace RawMeasure {

inline Vec3 GetAnchorOrigin(const PointAnchor& anchor) {
    return anchor.type == AnchorType::Point ? anchor.position : Vec3(0);
}

inline float GetDistanceBetweenAnchors(const PointAnchor& a, const PointAnchor& b) {
    return glm::distance(GetAnchorOrigin(a), GetAnchorOrigin(b));
}

} // namespace RawMeasure

/// The nearest corner of the triangle when it lies within 0.1 of the hit, else the hit itself. All in world space.
Vec3 DetectBestPointSelection(const std::array<Vec3, 3>& vertices, const Vec3& hitPoint);

} // namespace Quarn
