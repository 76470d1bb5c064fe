/*
 * Converts tick-based moments to and from Unix seconds and calendar fields, and shifts them by
 * durations. New moments are made through FromTicks, which saturates at the calendar's ends;
 * seconds and durations are clamped before the arithmetic, so it cannot overflow on the way there.
 */
#include "core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>

namespace Quarn {
namespace {

namespace chrono = std::chrono;

constexpr int64_t k_TicksPerSecond = Duration::period::den;
constexpr int32_t k_NanosecondsPerTick = 100;
constexpr int64_t k_UnixEpochSeconds = 62'135'596'800;
// The longest shift that can matter, from one end of the calendar to the other.
constexpr Duration k_WholeCalendar = DateTime::Max() - DateTime::Min();

} // namespace

DateTime DateTime::FromUnix(int64_t seconds, int32_t nanoseconds) {
    // The spare second at each end lets far-off input land outside the range, so FromTicks
    // saturates it to exactly Min or Max. Without it, late input would stop at the start of the
    // last second.
    seconds = std::clamp(seconds, Min().UnixSeconds() - 1, Max().UnixSeconds() + 1);
    return FromTicks((seconds + k_UnixEpochSeconds) * k_TicksPerSecond + nanoseconds / k_NanosecondsPerTick);
}

DateTime DateTime::FromCivil(const CivilTime& time) {
    // Counting from the first of the month makes the carry work: 32 January is the 1st plus 31
    // days, so 1 February. The month itself does not carry and must be 1 to 12.
    const auto moment = chrono::sys_days(chrono::year(time.year) / time.month / 1) + chrono::days(time.day - 1) +
                        chrono::hours(time.hour) + chrono::minutes(time.minute) + chrono::seconds(time.second);
    return FromUnix(moment.time_since_epoch().count());
}

int64_t DateTime::UnixSeconds() const {
    // Ticks are never negative, so the division rounds down even before 1970: half a second before
    // the epoch gives -1 here and 500,000,000 ns as the rest.
    return m_Ticks / k_TicksPerSecond - k_UnixEpochSeconds;
}

int32_t DateTime::SubsecondNanoseconds() const {
    return static_cast<int32_t>(m_Ticks % k_TicksPerSecond) * k_NanosecondsPerTick;
}

CivilTime DateTime::ToCivil() const {
    const chrono::sys_seconds moment{chrono::seconds(UnixSeconds())};
    // Floor rather than a cast, which would round moments before 1970 up to the next day.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(moment - midnight);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(clock.hours().count()),
            .minute = static_cast<int>(clock.minutes().count()),
            .second = static_cast<int>(clock.seconds().count())};
}

int DateTime::DayOfYear() const {
    // The fields left out default to midnight on 1 January. The last day of a leap year is 365
    // days later and gives 366.
    return static_cast<int>(chrono::floor<chrono::days>(*this - FromCivil({.year = ToCivil().year})).count()) + 1;
}

std::string DateTime::ToIso8601() const {
    const auto [year, month, day, hour, minute, second] = ToCivil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", year, month, day, hour, minute, second);
}

DateTime DateTime::operator+(Duration duration) const {
    // Both operands are now at most one calendar long, and their sum fits in 64 bits before
    // FromTicks saturates it.
    return FromTicks(m_Ticks + std::clamp(duration, -k_WholeCalendar, k_WholeCalendar).count());
}

DateTime DateTime::operator-(Duration duration) const {
    return FromTicks(m_Ticks - std::clamp(duration, -k_WholeCalendar, k_WholeCalendar).count());
}

int DaysInMonth(int year, int month) {
    // The calendar's own last day covers leap years: February 2024 gives 29.
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DaysInYear(int year) {
    return chrono::year(year).is_leap() ? 366 : 365;
}

} // namespace Quarn
