#pragma once

#include "sample_building/Family.h"

#include <array>

namespace Quarn::Sample {

inline constexpr float k_DoorWidth = 1;
inline constexpr float k_DoorHeight = 2.2f;
inline constexpr float k_EntranceWidth = 3;

/// The families of the sample building. Each stands on its origin (lamps and ducts hang from it) and faces -Z.
struct Catalog {
    /// Columns, mullions and fins span the clear height of a storey.
    explicit Catalog(float clearHeight);

    Family column, mullion, fin, door, entranceDoor;
    Family desk, chair, cabinet, sofa, table, counter, plant;
    Family luminaire, pendant, diffuser, airHandler, solarPanel;
    Family linden, birch, shrub, bench, lampPost;
    /// Parked along the street, in a few paints. Their length runs along X.
    std::array<Family, 4> cars;
};

} // namespace Quarn::Sample
