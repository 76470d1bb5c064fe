#pragma once

#include "review_tools/measure/MeasureAnchors.h"
#include "streaming/picking/SpatialSelector.h"

namespace Quarn {

/// The measure tool's picker: each surface hit becomes a point anchor, snapped to a corner nearby, in the
/// `AnchorSelectionContext` of the object hit. Hits on anything but a mesh are dropped.
class AnchorSelector final : public SpatialSelector {
public:
    /// Handed on by the tool; every anchor is a point whatever it says.
    AnchorType CurrentAnchorTypeSelection = AnchorType::Point;

private:
    void PostRaycast(std::vector<PickResult>& results) override;
};

} // namespace Quarn
