#pragma once

#include "app/state/records/SharedList.h"
#include "core/Handle.h"

namespace Quarn {

class AnchorSelectionContext;

enum class AnchorType { Point, Edge, Plane, Object };
enum class MeasureMode { RawDistance, PerpendicularDistance };
enum class MeasureFormat { Meters, Feets };

struct MeasureToolStateData {
    /// Whether the tool is on.
    bool toolState = false;
    AnchorType selectionType = AnchorType::Point;
    MeasureMode measureMode = MeasureMode::RawDistance;
    MeasureFormat measureFormat = MeasureFormat::Meters;
    /// The contexts of the objects last picked, nearest first.
    SharedList<Handle<AnchorSelectionContext>> selectedAnchorsContext;

    bool operator==(const MeasureToolStateData&) const = default;
};

} // namespace Quarn
