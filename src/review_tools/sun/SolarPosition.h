#pragma once

#include <optional>

/// Where the sun stands for a place and a local time, and how much daylight there is.
///
/// The formulas are those of a low-precision almanac: within a hundredth of a degree from 1950 to 2050, without
/// refraction. Angles are in degrees, latitude north and longitude east positive.
namespace Quarn::SolarPosition {

/// A wall-clock time and its offset from UTC.
struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 12;
    int minute = 0;
    /// Added to UTC to give the wall clock.
    int offsetHours = 0;
    int offsetMinutes = 0;

    bool operator==(const LocalTime&) const = default;
};

struct SunAngles {
    /// Clockwise from north, in [0, 360).
    float azimuth = 0;
    /// Above the horizon, in [-90, 90].
    float altitude = 0;
};

/// Julian dates; any of them is not a number where the sun neither rises nor sets that day.
struct SunEvents {
    double rise = 0;
    double set = 0;
    double transit = 0;
};

/// The offset of a UTC offset given in hours, each part cut toward zero: 5.75 is +5:45.
LocalTime WithOffset(LocalTime time, float utcOffsetHours);

SunAngles Compute(const LocalTime& time, double latitude, double longitude);
SunEvents RiseSetTransit(const LocalTime& time, double latitude, double longitude);

/// Daylight from 0 to 1: full from sunrise to sunset, fading to nothing while the sun sinks to 18 degrees below the
/// horizon. `altitude` is the sun's altitude now.
float Dimming(const LocalTime& time, double latitude, double longitude, float altitude);

} // namespace Quarn::SolarPosition
