#pragma once

#include "sample_building/Catalog.h"
#include "sample_building/ModelAuthor.h"

namespace Quarn::Sample {

/// The grid of a block. Bays run east from x = 0 on both sides of a corridor along z = 0; the ground floor's surface
/// is at y = 0, and the entrance faces south.
struct BlockPlan {
    static constexpr float k_Bay = 6;
    static constexpr float k_Storey = 3.6f;
    static constexpr float k_Slab = 0.4f;
    static constexpr float k_ClearHeight = k_Storey - k_Slab;
    /// From the corridor's axis to its walls, and to the glazing.
    static constexpr float k_Corridor = 1.2f;
    static constexpr float k_Facade = 8.4f;

    int bays = 8;
    int storeys = 5;

    float Length() const { return static_cast<float>(bays) * k_Bay; }
    /// The bay of the entrance, the lounges and the stairs.
    int CoreBay() const { return bays * 2 / 5; }
    float EntranceX() const { return (static_cast<float>(CoreBay()) + 0.5f) * k_Bay; }
    /// The top storey stops short of the east end, and leaves a terrace.
    int BaysOn(int storey) const { return storey + 1 < storeys ? bays : bays - bays / 4; }

    std::vector<Vec3> WayUpstairs() const;
};

void BuildOfficeBlock(ModelAuthor& author, const Catalog& catalog, const BlockPlan& plan);

} // namespace Quarn::Sample
