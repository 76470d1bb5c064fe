/*
 * Checks three helpers of the shell on tables of input and expected result: initials for a name,
 * the wording of an age, and the scale and size class of a display. No scene or store is needed,
 * as time comes from a manual clock and device facts are passed in. Each table row tells of one
 * rule or border, so a change to a rule should come with a row of its own.
 */
#include "app/shell/layout/DisplayController.h"
#include "app/shell/utilities/UIUtils.h"
#include "core/TimeSource.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

TEST(ShellUtilities, InitialsOfNames) {
    // A hyphen does not split a name, so Jean-Luc Picard gives JP. The ending III is passed over
    // after a full name, while Sr alone still gives its S. Letters outside ASCII are raised to
    // capitals too, so taking the first byte of a word would not do. An empty name gives an empty
    // text.
    const std::pair<const char*, const char*> cases[] = {{"Ada Lovelace", "AL"},
                                                         {"Jean-Luc Picard", "JP"},
                                                         {"Henry Ford III", "HF"},
                                                         {"Sr", "S"},
                                                         {"plato", "P"},
                                                         {"ada", "A"},
                                                         {"Anna Maria de Souza", "AN"},
                                                         {"  bob   o'neil 2nd ", "BN"},
                                                         {"", ""},
                                                         {"élodie Ørsted", "ÉØ"}};
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(UIUtils::CreateInitialsFor(name), initials) << name;
}

TEST(ShellUtilities, TimeSinceAMoment) {
    const ManualTimeSource clock(DateTime::FromCivil({2026, 3, 2, 12}));
    // A moment in the future, here one hour ahead, reads as "just now". Weeks are counted only
    // when full: 20 days are two weeks and six days, and give 2. One unit has its own wording,
    // such as "yesterday" or "last week", and numbers start at two, except for minutes, where one
    // is written as a word.
    const std::pair<Duration, const char*> cases[] = {{-std::chrono::duration_cast<Duration>(1h), "just now"},
                                                      {std::chrono::duration_cast<Duration>(59s), "just now"},
                                                      {std::chrono::duration_cast<Duration>(90s), "one minute ago"},
                                                      {std::chrono::duration_cast<Duration>(5min), "5 minutes ago"},
                                                      {std::chrono::duration_cast<Duration>(26h), "yesterday"},
                                                      {std::chrono::duration_cast<Duration>(3 * 24h), "3 days ago"},
                                                      {std::chrono::duration_cast<Duration>(10 * 24h), "last week"},
                                                      {std::chrono::duration_cast<Duration>(20 * 24h), "2 weeks ago"},
                                                      {std::chrono::duration_cast<Duration>(45 * 24h), "last month"},
                                                      {std::chrono::duration_cast<Duration>(75 * 24h), "2 months ago"},
                                                      {std::chrono::duration_cast<Duration>(400 * 24h), "last year"},
                                                      {std::chrono::duration_cast<Duration>(800 * 24h), "2 years ago"}};
    for (const auto& [age, text] : cases)
        EXPECT_EQ(UIUtils::GetTimeIntervalSinceNow(clock.UtcNow() - age, clock), text) << text;
    // A project that was never published is far in the past, and must not overflow.
    EXPECT_EQ(UIUtils::GetTimeIntervalSinceNow(DateTime::Min(), clock), "2027 years ago");
}

TEST(ShellUtilities, DisplayMetrics) {
    const DeviceFacts desktop{.platformName = "Linux"};
    // The same facts serve the phone and the tablet rows, so the display type must come from the
    // size and dpi as well.
    const DeviceFacts phone{.platformName = "Android", .isHandheld = true};
    struct Case {
        Vec2 size;
        float dpi;
        DeviceFacts device;
        float scale;
        ScreenSizeQualifier qualifier;
        DisplayType type;
    };
    // The scale is dpi / 96 unless that leaves too little height. At 192 dpi it would be 2, but
    // 720 / 2 is only 360 units, so 720 / 500 = 1.44 is used. The tablet row keeps 720 units: 1600
    // / 720 is about 2.22. The size class goes by the scaled width: 1920 / 1.5 = 1280 is Large,
    // while 1280 / 1.44 = 889 is Small.
    const Case cases[] = {
        {{1280, 720}, 96, desktop, 1, ScreenSizeQualifier::Large, DisplayType::Desktop},
        {{1920, 1080}, 96, desktop, 1, ScreenSizeQualifier::XLarge, DisplayType::Desktop},
        {{1000, 700}, 96, desktop, 1, ScreenSizeQualifier::Medium, DisplayType::Desktop},
        {{590, 400}, 96, desktop, 0.8f, ScreenSizeQualifier::Small, DisplayType::Desktop},
        // A scaled desktop: the interface has the units of an unscaled one of half or two thirds the pixels.
        {{2560, 1440}, 192, desktop, 2, ScreenSizeQualifier::Large, DisplayType::Desktop},
        {{1920, 1080}, 144, desktop, 1.5f, ScreenSizeQualifier::Large, DisplayType::Desktop},
        {{1280, 720}, 192, desktop, 1.44f, ScreenSizeQualifier::Small, DisplayType::Desktop},
        // The dpi is capped at 250, which would leave 415 units of height: the interface keeps 500.
        {{2400, 1080}, 400, phone, 2.16f, ScreenSizeQualifier::Medium, DisplayType::Phone},
        {{844, 390}, 0, phone, 0.78f, ScreenSizeQualifier::Medium, DisplayType::Phone},
        {{2560, 1600}, 300, phone, 1600 / 720.0f, ScreenSizeQualifier::Medium, DisplayType::Tablet},
    };
    for (const Case& c : cases) {
        const DisplayData display = DisplayController::Measure(c.size, c.dpi, c.device);
        EXPECT_NEAR(display.scaleFactor, c.scale, 0.001f) << c.size.x;
        EXPECT_EQ(display.screenSizeQualifier, c.qualifier) << c.size.x;
        EXPECT_EQ(display.displayType, c.type) << c.size.x;
        // Pixels divided by the scale give interface units, such as 1080 / 2.16 = 500. The
        // tolerance of 1 leaves room for rounding.
        EXPECT_NEAR(display.scaledScreenSize.y, c.size.y / c.scale, 1) << c.size.x;
    }
}

} // namespace
} // namespace Quarn
