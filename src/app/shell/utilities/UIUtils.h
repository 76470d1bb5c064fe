#pragma once

#include "app/state/records/DisplayData.h"
#include "core/DateTime.h"

#include <string>
#include <string_view>

namespace Quarn {

class ITimeSource;
struct DeviceFacts;

namespace UIUtils {

/// Up to two capitals for an avatar, such as "AL" for "Ada Lovelace".
std::string CreateInitialsFor(std::string_view fullName);
/// Such as "3 days ago". A time in the future is "just now".
std::string GetTimeIntervalSinceNow(DateTime moment, const ITimeSource& clock);

/// @param reportedDpi what the platform says, which is 0 when it does not know
float GetScreenDpi(float reportedDpi, const DeviceFacts& device);
DisplayType GetDeviceType(float width, float height, float dpi, const DeviceFacts& device);
DisplayType GetDeviceTypeByDimension(float width, float height, float dpi);
float DeviceDiagonalSizeInInches(float width, float height, float dpi);
float GetTargetDpi(float dpi, DisplayType type);
/// The least height of the interface, in its own units.
float FindMinimumDeviceHeight(DisplayType type);
/// Pixels to a unit of the interface.
float GetScaleFactor(float height, float dpi, DisplayType type);
ScreenSizeQualifier QualifyScreenSize(Vec2 scaledSize);

} // namespace UIUtils
} // namespace Quarn
