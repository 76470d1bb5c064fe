#pragma once

#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

/// Picks only floors, or only walls, and notes the plane of each hit in its object's `PlaneSelectionContext`.
class SpatialOrientedPlaneSelector final : public SpatialSelector {
public:
    enum class Alignment { HorizontalUp = 1, Vertical = 2 };

    Alignment Orientation = Alignment::Vertical;

private:
    void PostRaycast(std::vector<PickResult>& results) override;

    std::optional<Plane> FindAlignedPlane(const PickResult& result) const;
};

} // namespace Quarn
