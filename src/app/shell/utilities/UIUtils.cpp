/*
 * Derives display texts and screen measures from the values passed in and keeps no state between
 * calls. Initials come from a chain of regular expressions whose order matters, and ages from a
 * ladder of growing units. For the screen, GetScreenDpi settles a density; device type and scale
 * factor are computed from such a density, and the type sets the least height that GetScaleFactor
 * grants.
 */
#include "app/shell/utilities/UIUtils.h"

#include "core/TimeSource.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

namespace Quarn::UIUtils {
namespace {

constexpr float k_FallbackDpi = 96;
constexpr float k_TabletModelDpi = 264;
constexpr float k_HandheldDpiCap = 250;
constexpr float k_TargetDpi = 96;
constexpr float k_PhoneMinimumHeight = 500;
constexpr float k_TabletMinimumHeight = 720;
constexpr float k_TabletAspectLimit = 2.0f;
constexpr float k_TabletDiagonal = 6.5f;

icu::UnicodeString Replace(const icu::UnicodeString& text, const char* pattern, const char* replacement,
                           uint32_t flags = 0) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), text, flags, status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString result = matcher.replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
    return U_FAILURE(status) ? text : result;
}

std::string Count(long number, const char* unit) {
    return fmt::format("{}{}", number, unit);
}

} // namespace

std::string CreateInitialsFor(std::string_view fullName) {
    if (fullName.empty())
        return {};
    icu::UnicodeString name = icu::UnicodeString::fromUTF8(icu::StringPiece(fullName.data(), fullName.size()));
    // Must run before the suffix step, whose $ would not match "Jr." with its dot. "Jean-Luc"
    // becomes one word.
    name = Replace(name, "[\\p{P}\\p{S}\\p{C}\\p{N}]+", "");
    name = Replace(name, "\\p{Z}+", " ");
    name.trim();
    // "John Smith Jr" and "John Smith III" both become "John Smith". The space it demands keeps a
    // name that is only "Vi".
    name = Replace(name, "\\s+(?:[JS]R|I{1,3}|I[VX]|VI{0,3})$", "", UREGEX_CASE_INSENSITIVE);
    // Keeps the first letters of the first and last words and skips one in between: "Mary Ann
    // Smith" gives "MS", "Plato" gives "P". Names of four or more words do not match and stay
    // whole for the cut below.
    name = Replace(name, "^(\\p{L})[^\\s]*(?:\\s+(?:\\p{L}+\\s+(?=\\p{L}))?(?:(\\p{L})\\p{L}*)?)?$", "$1$2");
    name.trim();
    // Counts code points, not UTF-16 units, so a letter stored as a surrogate pair is not split.
    if (name.countChar32() > 2)
        name.truncate(name.moveIndex32(0, 2));
    // The root locale keeps the capitals independent of the device's language; Turkish rules would
    // give i a dotted capital.
    name.toUpper(icu::Locale::getRoot());
    std::string initials;
    name.toUTF8String(initials);
    return initials;
}

std::string GetTimeIntervalSinceNow(DateTime moment, const ITimeSource& clock) {
    const double seconds = std::chrono::duration<double>(clock.UtcNow() - moment).count();
    if (seconds <= 59)
        return "just now";
    const auto minutes = static_cast<long>(seconds / 60);
    if (minutes <= 59)
        return minutes == 1 ? "one minute ago" : Count(minutes, " minutes ago");
    const auto hours = static_cast<long>(seconds / 3600);
    if (hours <= 23)
        return hours == 1 ? "one hour ago" : Count(hours, " hours ago");
    const double totalDays = seconds / 86400;
    const auto days = static_cast<long>(totalDays);
    if (days <= 6)
        return days == 1 ? "yesterday" : Count(days, " days ago");
    if (days <= 27)
        return days <= 13 ? "last week" : Count(days / 7, " weeks ago");
    // Months of 30 days are rounded, not cut: 80 days are 2.67 and read "3 months ago". From 360
    // days on the years take over.
    const double months = totalDays / 30;
    if (months < 12)
        return months < 2 ? "last month" : Count(std::lrint(months), " months ago");
    const double years = totalDays / 365;
    return years < 2 ? "last year" : Count(std::lrint(years), " years ago");
}

float GetScreenDpi(float reportedDpi, const DeviceFacts& device) {
    float dpi = reportedDpi;
    if (dpi <= 0)
        dpi = device.model == "iPad8,11" || device.model == "iPad8,12" ? k_TabletModelDpi : k_FallbackDpi;
    // The cap applies to the fallback too: 264 on a handheld becomes 250.
    return device.isHandheld ? std::min(dpi, k_HandheldDpiCap) : dpi;
}

DisplayType GetDeviceType(float width, float height, float dpi, const DeviceFacts& device) {
    if (device.isHandheld)
        return GetDeviceTypeByDimension(width, height, dpi);
    Log::Debug("Device kind: {}", device.platformName);
    return DisplayType::Desktop;
}

DisplayType GetDeviceTypeByDimension(float width, float height, float dpi) {
    // Counting the shorter side as at least 1 avoids a division by zero. 2048 by 1536 at 250 dpi
    // has ratio 1.33 and a diagonal of 10.2 inches, so it is a tablet; 2400 by 1080 has ratio 2.2
    // and is a phone at any density.
    const float ratio = std::max(width, height) / std::max(1.0f, std::min(width, height));
    return ratio < k_TabletAspectLimit && DeviceDiagonalSizeInInches(width, height, dpi) > k_TabletDiagonal
               ? DisplayType::Tablet
               : DisplayType::Phone;
}

float DeviceDiagonalSizeInInches(float width, float height, float dpi) {
    return std::hypot(width / dpi, height / dpi);
}

float GetTargetDpi(float, DisplayType) {
    // A desktop's dots per inch are its scale, which the interface follows as a phone's or a tablet's.
    return k_TargetDpi;
}

float FindMinimumDeviceHeight(DisplayType type) {
    // A desktop shares the phone's minimum.
    return type == DisplayType::Tablet ? k_TabletMinimumHeight : k_PhoneMinimumHeight;
}

float GetScaleFactor(float height, float dpi, DisplayType type) {
    const float scale = dpi / GetTargetDpi(dpi, type);
    const float minimum = FindMinimumDeviceHeight(type);
    // Height / scale is the height in interface units. A phone 1080 pixels high at 250 dpi has
    // scale 2.6, leaving 415 units; that is under 500, so 1080 / 500 = 2.16 is used and exactly
    // 500 units fit.
    return height / scale < minimum ? height / minimum : scale;
}

ScreenSizeQualifier QualifyScreenSize(Vec2 scaledSize) {
    // The longer side decides, so turning the device does not change the class: 600 by 960 and 960
    // by 600 are both Medium.
    const float longest = std::max(scaledSize.x, scaledSize.y);
    if (longest >= 1920)
        return ScreenSizeQualifier::XLarge;
    if (longest >= 1280)
        return ScreenSizeQualifier::Large;
    if (longest >= 960)
        return ScreenSizeQualifier::Medium;
    if (longest >= 600)
        return ScreenSizeQualifier::Small;
    return ScreenSizeQualifier::XSmall;
}

} // namespace Quarn::UIUtils
