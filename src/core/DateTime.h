#pragma once

#include "core/Duration.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

/// A moment as calendar and clock show it.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CivilTime&) const = default;
};

/// A moment in UTC, in 100 ns ticks since the start of year 1. It saturates at the ends of years 1 and 9999.
class DateTime {
public:
    constexpr DateTime() = default;

    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return FromTicks(k_MaxTicks); }
    static constexpr DateTime FromTicks(int64_t ticks) {
        DateTime moment;
        moment.m_Ticks = ticks < 0 ? 0 : ticks > k_MaxTicks ? k_MaxTicks : ticks;
        return moment;
    }
    static DateTime FromUnix(int64_t seconds, int32_t nanoseconds = 0);
    /// A day, hour, minute or second beyond its range carries into the next larger unit.
    static DateTime FromCivil(const CivilTime& time);

    constexpr int64_t Ticks() const { return m_Ticks; }
    /// Rounded down; `SubsecondNanoseconds` is the rest.
    int64_t UnixSeconds() const;
    int32_t SubsecondNanoseconds() const;
    CivilTime ToCivil() const;
    /// From 1.
    int DayOfYear() const;
    /// Such as 2021-06-21T12:00:00Z.
    std::string ToIso8601() const;

    DateTime operator+(Duration duration) const;
    DateTime operator-(Duration duration) const;
    constexpr Duration operator-(DateTime other) const { return Duration(m_Ticks - other.m_Ticks); }
    constexpr auto operator<=>(const DateTime&) const = default; // NOLINT(modernize-use-nullptr)

private:
    static constexpr int64_t k_MaxTicks = 3'155'378'975'999'999'999;

    int64_t m_Ticks = 0;
};

int DaysInMonth(int year, int month);
int DaysInYear(int year);

} // namespace Quarn
