#pragma once

#include "syncmodel/items/SyncColor.h"

namespace Morvane {
class LightData;
}

namespace Quarn {

enum class SyncLightType { Spot, Directional, Point };

enum class SyncLightIntensityUnit { Candela, Lumen, Lux, Watt, CandelaPerSquareMeter, Unknown };

/// A light source, in the units its authoring tool used.
struct SyncLight {
    SyncLightType Type = SyncLightType::Spot;
    SyncColor Color;
    float Temperature = 0; ///< Kelvin.
    float Intensity = 0;
    SyncLightIntensityUnit IntensityUnit = SyncLightIntensityUnit::Candela;
    float Range = 0;
    float SpotAngle = 0; ///< Degrees.

    /// A type that this version does not know reads as `Point`, such a unit as `Unknown`.
    static SyncLight FromData(const Morvane::LightData& data);
    Morvane::LightData ToData() const;

    bool operator==(const SyncLight&) const = default;
};

} // namespace Quarn
