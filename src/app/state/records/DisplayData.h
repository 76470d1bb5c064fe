#pragma once

#include "core/Math.h"

namespace Quarn {

enum class DisplayType { Desktop, Tablet, Phone };
enum class ScreenSizeQualifier { XSmall, Small, Medium, Large, XLarge };

/// The screen's metrics.
struct DisplayData {
    /// In pixels.
    Vec2 screenSize{0};
    /// In the units of the interface.
    Vec2 scaledScreenSize{0};
    ScreenSizeQualifier screenSizeQualifier = ScreenSizeQualifier::XSmall;
    float targetDpi = 0;
    float dpi = 0;
    float scaleFactor = 0;
    DisplayType displayType = DisplayType::Desktop;

    bool operator==(const DisplayData&) const = default;
};

} // namespace Quarn
