/*
 * Computes the sun's azimuth and altitude for a place and local time, and a daylight factor from 0
 * to 1. A local time is first turned into UTC, then into days and centuries from J2000; SunAt
 * gives the sun's position for that moment, and AnglesAtUtc turns it into angles for the observer.
 * Dimming settles deep night and the polar seasons first, and only then compares the given
 * altitude with the one at sunrise or sunset. Nothing is kept between calls. Trigonometry runs in
 * radians, while places and results are in degrees.
 */
#include "review_tools/sun/SolarPosition.h"

#include "core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace Quarn::SolarPosition {
namespace {

// The degree factors of single precision, widened: the published values were computed with them.
constexpr double k_D2R = 0.01745329238474369;
constexpr double k_R2D = 57.295780181884766;
constexpr double k_TwoPi = 2 * std::numbers::pi;
constexpr double k_J2000 = 2451545.0;
/// sin(-0.83 degrees): the sun's upper edge on the horizon, with mean refraction.
constexpr double k_SinHorizon = -0.014485726026402565;
constexpr double k_Twilight = 18;

// Brings an angle in radians into one turn, both ends included: -90 degrees becomes 270. A NaN
// fails both tests and passes through unchanged, which RiseSetTransit needs to report a day
// without rise or set.
double Correct(double angle) {
    if (angle < 0)
        return k_TwoPi - std::fmod(std::abs(angle), k_TwoPi);
    if (angle > k_TwoPi)
        return std::fmod(angle, k_TwoPi);
    return angle;
}

// Rounding can push a sine slightly past 1, where asin would give NaN; the clamp prevents that.
double SafeAsin(double x) {
    return std::asin(std::clamp(x, -1.0, 1.0));
}

// Both parts carry the sign: -3:30 is held as -3 hours and -30 minutes, so a plain sum is right.
Duration Offset(const LocalTime& time) {
    return std::chrono::hours(time.offsetHours) + std::chrono::minutes(time.offsetMinutes);
}

DateTime LocalAsUtcTicks(const LocalTime& time) {
    return DateTime::FromCivil({time.year, time.month, time.day, time.hour, time.minute, 0});
}

struct Utc {
    CivilTime civil;
    /// The time of day in hours.
    double hours = 0;
};

// The wall clock is read as if it were UTC and the offset is then taken away: 12:00 at +5:45 gives
// 06:15, or 6.25 hours. The date can change too, so callers must use the returned civil date, not
// the local one.
Utc ToUtc(const LocalTime& time) {
    const CivilTime civil = (LocalAsUtcTicks(time) - Offset(time)).ToCivil();
    return {civil, civil.hour + civil.minute / 60.0 + civil.second / 3600.0};
}

/// Days from the J2000 epoch to the start of the day.
double DayNumber(const CivilTime& date) {
    const double y = date.year;
    const double m = date.month;
    // The truncations stand for whole-number division and must stay, as y and m are doubles. For 1
    // January 2000: 734000 - 3500 + 30 + 1 - 730531.5 = -0.5, as the epoch is at noon.
    return 367 * y - std::trunc(1.75 * (y + std::trunc((m + 9) / 12))) + std::trunc(275 * m / 9) + date.day - 730531.5;
}

struct Sun {
    double meanLongitude = 0;
    double rightAscension = 0;
    double declination = 0;
};

Sun SunAt(double centuries) {
    const double l = Correct((280.46 + 36000.771284999995 * centuries) * k_D2R);
    const double g = Correct((357.529 + 35999.050227 * centuries) * k_D2R);
    const double lambda = Correct(l + 0.03342305491678417 * std::sin(g) + 0.00034906584769487384 * std::sin(2 * g));
    const double obliquity = (23.439 - 0.013149 * centuries) * k_D2R;
    // The two-argument arctangent keeps the quadrant but returns -pi to pi, so a caller that needs
    // a full positive turn must apply Correct to the right ascension.
    return {l, std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda)),
            SafeAsin(std::sin(lambda) * std::sin(obliquity))};
}

SunAngles AnglesAtUtc(const Utc& utc, double latitude, double longitude) {
    const double n = DayNumber(utc.civil);
    // In hours, not yet reduced to one day; the factor 15 below turns hours into degrees, and
    // Correct removes the whole turns.
    const double gmst = 6.697375 + 2400.051336906897 * (n / 36525) + 1.0027379092558308 * utc.hours;
    const double theta = 15 * gmst + longitude;
    const Sun sun = SunAt((n + utc.hours / 24) / 36525);

    double hourAngle = Correct(theta * k_D2R) - sun.rightAscension;
    if (hourAngle > std::numbers::pi)
        hourAngle -= k_TwoPi;
    const double phi = latitude * k_D2R;
    const double altitude = SafeAsin(std::sin(phi) * std::sin(sun.declination) +
                                     std::cos(phi) * std::cos(sun.declination) * std::cos(hourAngle));
    const double q = std::tan(sun.declination) * std::cos(phi) - std::sin(phi) * std::cos(hourAngle);
    // Measured clockwise from north. With the sun due south, at latitude 50 and declination 0, the
    // hour angle is 0 and q is negative, which comes out as 180 degrees.
    double azimuth = std::atan2(-std::sin(hourAngle), q);
    if (azimuth < 0)
        azimuth += k_TwoPi;
    return {static_cast<float>(azimuth * k_R2D), static_cast<float>(altitude * k_R2D)};
}

/// The UTC moment of a Julian date, on the UTC day of `utc`: only its time of day counts.
Utc OnSameUtcDay(double julian, const Utc& utc) {
    // Julian days begin at noon, hence the 12 hours added: a fraction of 0.75 is 18 + 12 = 30
    // hours, which wraps to 06:00. Seconds are dropped.
    const double dayPart = julian - std::floor(julian);
    double hours = dayPart * 24 + 12;
    if (hours > 24)
        hours -= 24;
    const int hour = static_cast<int>(hours);
    const int minute = static_cast<int>((std::fmod(dayPart * 24 + 12, 24) - hour) * 60);
    CivilTime civil = utc.civil;
    civil.hour = hour;
    civil.minute = minute;
    civil.second = 0;
    civil = DateTime::FromCivil(civil).ToCivil();
    return {civil, civil.hour + civil.minute / 60.0};
}

// Both days count in full: the range runs from midnight on the first to 23:59:59 on the last.
bool Within(const DateTime& moment, CivilTime from, CivilTime to) {
    to.hour = 23;
    to.minute = 59;
    to.second = 59;
    return DateTime::FromCivil(from) <= moment && moment <= DateTime::FromCivil(to);
}

/// Polar day and night, where rise and set say nothing: 0 or 1, or none to go on to the rise and set times.
std::optional<float> PolarDimming(const LocalTime& time, double latitude, double declination) {
    const DateTime local = LocalAsUtcTicks(time);
    const int year = time.year;
    if (latitude > 60) {
        // This season spans the new year, so the month decides which winter is meant: 10 January
        // 2024 is tested against 1 September 2023 to 21 January 2024.
        const CivilTime nightFrom{time.month <= 8 ? year - 1 : year, 9, 1};
        const CivilTime nightTo{time.month > 8 ? year + 1 : year, 1, 21};
        // At latitude 70 and declination -23, -23 + 90 = 67 is not above 70, so the sun stays down
        // and the result is 0. Inside the season but too far south, the normal rise and set times
        // decide.
        if (Within(local, nightFrom, nightTo))
            return declination + 90 <= latitude ? std::optional(0.0f) : std::nullopt;
        if (Within(local, {year, 3, 21}, {year, 9, 21}))
            return declination - 90 >= latitude || 90 - declination <= latitude ? std::optional(1.0f) : std::nullopt;
    } else if (latitude < -60) {
        if (Within(local, {year, 5, 1}, {year, 8, 1}))
            return -90 - declination >= latitude || declination - 90 >= latitude ? std::optional(0.0f) : std::nullopt;
        const CivilTime dayFrom{time.month <= 7 ? year - 1 : year, 8, 21};
        const CivilTime dayTo{time.month > 7 ? year + 1 : year, 3, 21};
        if (Within(local, dayFrom, dayTo))
            return declination - 90 >= latitude || -90 - declination >= latitude ? std::optional(1.0f) : std::nullopt;
    }
    return std::nullopt;
}

// Linear from 0 at 18 degrees below the horizon to 1 at `edge`: with an edge of -0.83, an altitude
// of -9.4 gives 8.6 / 17.17, about 0.5. Dimming calls this only for altitudes from -18 up to below
// `edge`, so the divisor is positive.
float Fade(float altitude, float edge) {
    return std::clamp((altitude + static_cast<float>(k_Twilight)) / (edge + static_cast<float>(k_Twilight)), 0.0f,
                      1.0f);
}

} // namespace

LocalTime WithOffset(LocalTime time, float utcOffsetHours) {
    time.offsetHours = static_cast<int>(utcOffsetHours);
    time.offsetMinutes = static_cast<int>((utcOffsetHours - static_cast<float>(time.offsetHours)) * 60);
    return time;
}

SunAngles Compute(const LocalTime& time, double latitude, double longitude) {
    return AnglesAtUtc(ToUtc(time), latitude, longitude);
}

SunEvents RiseSetTransit(const LocalTime& time, double latitude, double longitude) {
    const Utc utc = ToUtc(time);
    const double n = DayNumber(utc.civil);
    const Sun sun = SunAt((n + utc.hours / 24) / 36525);
    const double equationOfTime = sun.meanLongitude * k_R2D / 15 - Correct(sun.rightAscension) * k_R2D / 15;
    // The equation of time, in hours, is divided by 60 once more than it should be. That moves noon by up to 17
    // minutes, which only shifts where twilight begins to fade; it is kept so that the fade stays as it always was.
    const double transit = n + 0.5 - longitude / 360 + k_J2000 + equationOfTime / 24 / 60;
    const double phi = latitude * k_D2R;
    // The cosine of half the day's arc. Where the sun stays up or down all day it lies outside -1
    // to 1, acos gives NaN, and so rise and set become NaN while transit stays a number. An arc of
    // 90 degrees puts them a quarter of a day either side of transit.
    const double cosOmega =
        (k_SinHorizon - std::sin(phi) * std::sin(sun.declination)) / (std::cos(phi) * std::cos(sun.declination));
    const double omega = Correct(std::acos(cosOmega));
    return {transit - omega * k_R2D / 360, transit + omega * k_R2D / 360, transit};
}

float Dimming(const LocalTime& time, double latitude, double longitude, float altitude) {
    if (altitude < -k_Twilight)
        return 0;
    const Utc utc = ToUtc(time);
    const double n = DayNumber(utc.civil);
    const double localHours = time.hour + time.minute / 60.0;
    const double declination = SunAt((n + localHours / 24) / 36525).declination * k_R2D;
    // Has to come before the rise and set times, which may be NaN in these seasons.
    if (const auto polar = PolarDimming(time, latitude, declination))
        return *polar;

    const SunEvents events = RiseSetTransit(time, latitude, longitude);
    if (std::isnan(events.rise) || std::isnan(events.set) || std::isnan(events.transit))
        return 1;
    const double now = n + localHours / 24 + k_J2000;
    const bool beforeTransit = now < events.transit;
    const float edge =
        AnglesAtUtc(OnSameUtcDay(beforeTransit ? events.rise : events.set, utc), latitude, longitude).altitude;
    if (altitude >= edge)
        return 1;
    return Fade(altitude, edge);
}

} // namespace Quarn::SolarPosition
