#pragma once

#include "core/Math.h"

namespace Quarn {

enum class DragState { None, OnStart, OnUpdate, OnEnd };

/// The drag record.
struct DragStateData {
    DragState dragState = DragState::None;
    Vec3 position{0};
    /// Tells the dragged object from others.
    int hashObjectDragged = 0;

    bool operator==(const DragStateData&) const = default;
};

} // namespace Quarn
