#pragma once

#include "app/state/records/DialogTypes.h"
#include "app/state/records/SunStudyData.h"

#include <string>
#include <string_view>

/// How the sun study words its values. Minutes and days out of range count as the nearest valid one.
namespace Quarn::SunStudyTexts {

struct HourMinute {
    int hour = 0;
    int minute = 0;
};

struct MonthDay {
    int month = 1;
    int day = 1;
};

HourMinute GetHourMinute(int minuteOfDay);
MonthDay GetMonthDay(int year, int dayOfYear);

/// The short name. 13, the end of the month dial, has none.
std::string_view NameOfMonth(int month);
/// Such as "9:05".
std::string GetFormattedMinuteOfDay(int minuteOfDay);
/// Such as "Jun 21".
std::string GetFormattedDayOfYear(int year, int dayOfYear);

std::string GetTimeStatusMessage(const SunStudyData& data, int year);
std::string GetAltAzStatusMessage(const SunStudyData& data);
/// The status line of whichever sun dial the toolbar is; empty for any other toolbar.
std::string GetSunStatusMessage(ToolbarType toolbar, const SunStudyData& data, int year);

} // namespace Quarn::SunStudyTexts
