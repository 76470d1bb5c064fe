/*
 * Words the sun study's status line from a minute of the day, a day of the year and the sun's
 * angles. Dates and times are clamped as they are split into parts, so their formatters work on
 * valid parts only. The toolbar decides which of the two messages is built, and nothing is kept
 * between calls.
 */
#include "app/state/SunStudyTexts.h"

#include "core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Quarn::SunStudyTexts {
namespace {

constexpr int k_MinutesPerHour = 60;
constexpr int k_LastMinuteOfDay = 24 * k_MinutesPerHour - 1;
constexpr std::array<std::string_view, 13> k_MonthNames{"Jan", "Feb",  "Mar", "Apr", "May", "Jun", "Jul",
                                                        "Aug", "Sept", "Oct", "Nov", "Dec", ""};
constexpr int k_December = 12;

/// Without trailing zeros. Adding zero turns a negative zero into a plain one.
std::string FormatHundredths(double hundredths) {
    return fmt::format("{}", hundredths / 100 + 0.0);
}

} // namespace

HourMinute GetHourMinute(int minuteOfDay) {
    // 1500 becomes 1439, which reads as 23:59, and -5 becomes 0:00.
    const int minute = std::clamp(minuteOfDay, 0, k_LastMinuteOfDay);
    return {minute / k_MinutesPerHour, minute % k_MinutesPerHour};
}

MonthDay GetMonthDay(int year, int dayOfYear) {
    // The day of the year goes in as a day of January and carries over into later months: day 172
    // is June 21 in a common year and June 20 in a leap year.
    const CivilTime date = DateTime::FromCivil({year, 1, std::clamp(dayOfYear, 1, DaysInYear(year))}).ToCivil();
    return {date.month, date.day};
}

std::string_view NameOfMonth(int month) {
    const bool isNamed = month >= 1 && month <= static_cast<int>(k_MonthNames.size());
    // Month 13 reaches the empty last name; a number outside 1 to 13 reads as December.
    return k_MonthNames[(isNamed ? month : k_December) - 1];
}

std::string GetFormattedMinuteOfDay(int minuteOfDay) {
    const auto [hour, minute] = GetHourMinute(minuteOfDay);
    return fmt::format("{}:{:02}", hour, minute);
}

std::string GetFormattedDayOfYear(int year, int dayOfYear) {
    const auto [month, day] = GetMonthDay(year, dayOfYear);
    return fmt::format("{} {}", NameOfMonth(month), day);
}

std::string GetTimeStatusMessage(const SunStudyData& data, int year) {
    return GetFormattedDayOfYear(year, data.timeOfYear) + ",  " + GetFormattedMinuteOfDay(data.timeOfDay);
}

std::string GetAltAzStatusMessage(const SunStudyData& data) {
    // Halves round differently: 0.125 gives 0.13 as an altitude, but 0.12 as an azimuth under the
    // default rounding mode, which goes to the even neighbour.
    return fmt::format("Altitude: {}, Azimuth: {}", FormatHundredths(std::round(data.altitude * 100.0)),
                       FormatHundredths(std::nearbyint(data.azimuth * 100.0)));
}

std::string GetSunStatusMessage(ToolbarType toolbar, const SunStudyData& data, int year) {
    switch (toolbar) {
    case ToolbarType::TimeOfDayYearDial:
        return GetTimeStatusMessage(data, year);
    case ToolbarType::AltitudeAzimuthDial:
        return GetAltAzStatusMessage(data);
    default:
        return {};
    }
}

} // namespace Quarn::SunStudyTexts
