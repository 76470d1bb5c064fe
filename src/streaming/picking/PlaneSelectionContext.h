#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Quarn {

/// The faces of an object that have been picked as a floor or a wall, oldest first.
class PlaneSelectionContext final : public Component {
public:
    /// In world space, as the object stood when it was picked.
    struct SelectionContext {
        Plane SelectedPlane;
        Vec3 HitPoint{0};
    };

    std::vector<SelectionContext> SelectionContextList;

    /// Throws `std::out_of_range` when there is none.
    const SelectionContext& LastContext() const { return SelectionContextList.at(SelectionContextList.size() - 1); }
};

} // namespace Quarn
