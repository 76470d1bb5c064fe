#pragma once

namespace Quarn {

/// Where the sun stands: by time and place or, in static mode, by two angles. It starts at noon on midsummer's day,
/// 45 degrees north.
struct SunStudyData {
    /// The minute, from 0 to 1439.
    int timeOfDay = 720;
    /// The day, from 1.
    int timeOfYear = 172;
    /// In hundredths of an hour: 550 is +5:30.
    int utcOffset = 0;
    /// The angles are in degrees, north and east positive.
    int latitude = 45;
    int longitude = 0;
    int northAngle = 0;
    /// The input of static mode, or else as last computed.
    float altitude = 0;
    float azimuth = 0;
    bool isStaticMode = false;

    /// The record with its offset cut to a quarter of an hour.
    static constexpr SunStudyData Format(SunStudyData data) {
        constexpr int k_QuarterHour = 25;
        data.utcOffset = data.utcOffset / k_QuarterHour * k_QuarterHour;
        return data;
    }

    bool operator==(const SunStudyData&) const = default;
};

} // namespace Quarn
