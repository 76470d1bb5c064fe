/*
 * Converts a light between its message and the struct. Type and unit cross by number in both
 * directions, so the enums on the two sides must give the same number to the same meaning.
 */
#include "syncmodel/items/SyncLight.h"

#include "syncmodel/items/DataUtils.h"

#include "Light.pb.h"

namespace Quarn {

SyncLight SyncLight::FromData(const Morvane::LightData& data) {
    DataUtils::Require(data.has_color(), "LightData.color");
    // An enum field can carry a number that its definition lacks, for instance from a newer
    // sender. If 9 is not a listed type, it becomes `Point`, and `ToData` then writes 2, so the
    // original number does not survive a round trip.
    const bool isKnownType = Morvane::LightData::Type_IsValid(data.type());
    const bool isKnownUnit = Morvane::LightData::IntensityUnit_IsValid(data.intensityunit());
    return {.Type = isKnownType ? static_cast<SyncLightType>(data.type()) : SyncLightType::Point,
            .Color = SyncColor::FromData(data.color()),
            .Temperature = data.temperature(),
            .Intensity = data.intensity(),
            .IntensityUnit = isKnownUnit ? static_cast<SyncLightIntensityUnit>(data.intensityunit())
                                         : SyncLightIntensityUnit::Unknown,
            .Range = data.range(),
            .SpotAngle = data.spotangle()};
}

Morvane::LightData SyncLight::ToData() const {
    Morvane::LightData data;
    data.set_type(static_cast<Morvane::LightData::Type>(Type));
    *data.mutable_color() = Color.ToData();
    data.set_temperature(Temperature);
    data.set_intensity(Intensity);
    data.set_intensityunit(static_cast<Morvane::LightData::IntensityUnit>(IntensityUnit));
    data.set_range(Range);
    data.set_spotangle(SpotAngle);
    return data;
}

} // namespace Quarn
