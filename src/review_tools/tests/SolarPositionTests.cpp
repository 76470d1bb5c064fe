/*
 * Checks the sun's computed angles and the dimming derived from them, first against a few fixed
 * values, then against a second implementation over random dates and places, and last over each
 * minute of a year. Angles are in degrees, with azimuth running clockwise from north, so 180 is
 * south. Times are local and carry their offset from UTC. Dimming takes an altitude from its
 * caller, so the tests usually run Compute first and pass its result on.
 */
#include "review_tools/sun/SolarPosition.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace Quarn {
namespace {

using namespace SolarPosition;

// In degrees. The expected values have two decimals, so this allows two units in the last place.
constexpr float k_Tolerance = 0.02f;

// The time is local, its last two fields being the offset's hours and minutes. East longitudes are
// positive: 151 goes with an offset of +10 hours.
struct Case {
    double latitude;
    double longitude;
    LocalTime time;
    float azimuth;
    float altitude;
};

TEST(SolarPosition, StandsWhereTheAlmanacSays) {
    // The noon rows can be checked by hand: at latitude 45 the sun stands at about 90 - 45 + 23.43
    // = 68.43 in June and 45 - 23.44 = 21.56 in December. The other two rows bring in the southern
    // hemisphere and an offset with minutes.
    const Case cases[] = {
        {45, 0, {2021, 6, 21, 12, 0, 0, 0}, 178.84f, 68.43f},
        {45, 0, {2021, 12, 21, 12, 0, 0, 0}, 180.45f, 21.56f},
        {-34, 151, {2021, 6, 21, 9, 0, 10, 0}, 42.70f, 18.71f},
        {28, 85, {2021, 6, 21, 6, 0, 5, 45}, 68.36f, 9.37f},
    };
    for (const Case& c : cases) {
        const SunAngles sun = Compute(c.time, c.latitude, c.longitude);
        EXPECT_NEAR(sun.azimuth, c.azimuth, k_Tolerance) << c.latitude << ", " << c.longitude;
        EXPECT_NEAR(sun.altitude, c.altitude, k_Tolerance) << c.latitude << ", " << c.longitude;
    }
}

TEST(SolarPosition, CutsEachPartOfAnOffsetTowardZero) {
    // 5.75 gives 5 hours and 0.75 * 60 = 45 minutes. For -3.5 both parts carry the sign, -3 and
    // -30; rounding down would give -4 and +30 instead.
    const LocalTime time = WithOffset({}, 5.75f);
    EXPECT_EQ(time.offsetHours, 5);
    EXPECT_EQ(time.offsetMinutes, 45);
    const LocalTime west = WithOffset({}, -3.5f);
    EXPECT_EQ(west.offsetHours, -3);
    EXPECT_EQ(west.offsetMinutes, -30);
}

/// The apparent sun of the longer series in the astronomical algorithms (the sun's equation of the centre, nutation
/// and aberration, and sidereal time by the full polynomial), without refraction. It shares nothing with the code
/// under test.
struct Reference {
    static double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
    static double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

    // Goes from the date to the Julian day, then to the sun's ecliptic longitude, its right
    // ascension and declination, and finally the hour angle and the horizon. The time must be in
    // UTC, the angles in degrees.
    static std::pair<double, double> AzimuthAltitude(int year, int month, int day, double utcHours, double latitude,
                                                     double longitude) {
        // January and February count as months 13 and 14 of the year before, which puts the leap
        // day at the end of the counted year. February 2021 becomes month 14 of 2020.
        if (month <= 2) {
            year -= 1;
            month += 12;
        }
        const int a = year / 100;
        const int b = 2 - a + a / 4;
        // For noon on 1 January 2000 (month 13 of 1999, b = -13) this is 2452653 + 428 + 1 - 13 -
        // 1524.5 + 0.5 = 2451545, which makes t zero below.
        const double jd =
            std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 + utcHours / 24;
        const double t = (jd - 2451545.0) / 36525;
        const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
        const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
        const double c = std::sin(Radians(m)) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                         std::sin(Radians(2 * m)) * (0.019993 - 0.000101 * t) + std::sin(Radians(3 * m)) * 0.000289;
        const double omega = 125.04 - 1934.136 * t;
        const double lambda = Radians(l0 + c - 0.00569 - 0.00478 * std::sin(Radians(omega)));
        const double eps0 = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
        const double eps = Radians(eps0 + 0.00256 * std::cos(Radians(omega)));
        // atan2 keeps the quadrant, which a plain arctangent of the ratio would lose.
        const double rightAscension = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
        const double declination = std::asin(std::sin(eps) * std::sin(lambda));
        const double sidereal =
            280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000;
        // The sidereal angle may span many turns; it needs no reduction, because only the sine and
        // cosine of the hour angle are used.
        const double hourAngle = Radians(sidereal + longitude) - rightAscension;
        const double phi = Radians(latitude);
        const double altitude = std::asin(std::sin(phi) * std::sin(declination) +
                                          std::cos(phi) * std::cos(declination) * std::cos(hourAngle));
        // The arctangent counts from south, positive to the west, so half a turn is added to count
        // from north.
        const double azimuth = Degrees(std::atan2(std::sin(hourAngle), std::cos(hourAngle) * std::sin(phi) -
                                                                           std::tan(declination) * std::cos(phi))) +
                               180;
        return {std::fmod(azimuth + 360, 360), Degrees(altitude)};
    }
};

TEST(SolarPosition, AgreesWithAnIndependentAlmanacFrom1950To2050) {
    std::mt19937 random(7);
    // Days stop at 28 so that each draw is a valid date, February included.
    std::uniform_int_distribution year(1950, 2050), month(1, 12), day(1, 28), minute(0, 1439);
    std::uniform_real_distribution latitude(-78.0, 70.0), longitude(-180.0, 180.0);
    // Worst errors in degrees. The azimuth difference is wrapped, so 359.99 against 0.01 counts as
    // 0.02, and scaled by the cosine of the altitude, so at altitude 60 it counts half.
    double worstAltitude = 0, worstAzimuth = 0;
    for (int i = 0; i < 20000; ++i) {
        // The whole time of day goes into the minute field with hour 0: 754 stands for 12:34. The
        // offset is zero, so the same minutes divided by 60 serve the reference as UTC hours.
        const LocalTime time{year(random), month(random), day(random), 0, minute(random), 0, 0};
        const double lat = latitude(random), lon = longitude(random);
        const SunAngles sun = Compute(time, lat, lon);
        const auto [azimuth, altitude] =
            Reference::AzimuthAltitude(time.year, time.month, time.day, time.minute / 60.0, lat, lon);
        worstAltitude = std::max(worstAltitude, std::abs(sun.altitude - altitude));
        // Near the zenith the azimuth turns quickly and means little.
        if (altitude < 85)
            worstAzimuth = std::max(worstAzimuth, std::abs(std::remainder(sun.azimuth - azimuth, 360.0)) *
                                                      std::cos(altitude * std::numbers::pi / 180));
    }
    EXPECT_LT(worstAltitude, 0.01);
    EXPECT_LT(worstAzimuth, 0.01);
}

TEST(SunDimming, FadesThroughTwilightAndIsFullFromSunriseToSunset) {
    const auto dimmingAt = [](int hour, int minute) {
        const LocalTime time{2021, 6, 21, hour, minute, 0, 0};
        return Dimming(time, 45, 0, Compute(time, 45, 0).altitude);
    };
    EXPECT_NEAR(dimmingAt(3, 0), 0.450f, 0.001f);
    EXPECT_EQ(dimmingAt(4, 11), 1);
    EXPECT_EQ(dimmingAt(12, 0), 1);
    EXPECT_EQ(dimmingAt(23, 0), 0);
}

TEST(SunDimming, HasNoDarkMinuteAtSunriseOrSunsetOnAnyDay) {
    for (int day = 1; day <= 365; ++day) {
        // Lets the day run past the end of January and has the conversion sort it out: day 32
        // becomes 1 February, and day 365 is 31 December.
        const CivilTime date = DateTime::FromCivil({2021, 1, day}).ToCivil();
        for (int minute = 0; minute < 1440; ++minute) {
            const LocalTime time{date.year, date.month, date.day, minute / 60, minute % 60, 0, 0};
            const float altitude = Compute(time, 45, 0).altitude;
            // Just above the -18 degrees where twilight ends, so rounding at that edge cannot fail
            // the test.
            if (altitude > -17.9f) {
                ASSERT_GT(Dimming(time, 45, 0, altitude), 0) << date.month << "/" << time.day << " " << minute;
            }
        }
    }
}

TEST(SunDimming, KnowsPolarNightAndDay) {
    EXPECT_EQ(Dimming({2021, 6, 21, 12, 0, 0, 0}, 45, 0, -18.5f), 0);
    // Midwinter in Antarctica: the sun cannot rise.
    const LocalTime winter{2021, 6, 21, 12, 0, 0, 0};
    // The noon sun is only about 90 - 80 - 23.4 = -13.4 degrees high, within the twilight range,
    // so the zero has to come from the missing sunrise and not from the depth.
    EXPECT_EQ(Dimming(winter, -80, 0, Compute(winter, -80, 0).altitude), 0);
    // Midsummer in the Arctic: there is no sunrise, and the sun is up all day.
    const LocalTime summer{2021, 6, 21, 0, 0, 0, 0};
    // At local midnight the sun still stands at about 75 + 23.4 - 90 = 8.4 degrees.
    EXPECT_EQ(Dimming(summer, 75, 0, Compute(summer, 75, 0).altitude), 1);
    // A missing sunrise is reported as NaN, which fails every ordinary comparison, so callers have
    // to test for it.
    EXPECT_TRUE(std::isnan(RiseSetTransit(summer, 75, 0).rise));
}

} // namespace
} // namespace Quarn
