/*
 * Reads the theme asset as JSON and hands out a single shared `Theme`. The first `GetTheme` call
 * does the reading and parsing; later calls return the same object.
 */
#include "engine/widgets/Theme.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

/// From "#RRGGBB" or "#RRGGBBAA".
Color ParseColor(const std::string& text) {
    constexpr std::size_t k_OpaqueLength = 7;
    // Offsets count the leading "#": "#FF800040" gives 255, 128, 0 and an alpha of 64, while the
    // seven characters of "#FF8000" leave alpha at 255. Text that does not start with a hex digit
    // at an offset makes `std::stoi` throw.
    const auto byteAt = [&](std::size_t offset) { return std::stoi(text.substr(offset, 2), nullptr, 16); };
    return Color::FromBytes(byteAt(1), byteAt(3), byteAt(5), text.size() > k_OpaqueLength ? byteAt(7) : 255);
}

Theme ReadTheme() {
    const auto file = nlohmann::json::parse(ReadAsset("theme/theme.json"));
    // `at` throws when a key is absent, so a colour, size or font left out of the asset stops the
    // whole theme from loading instead of leaving a default.
    const auto color = [&](const char* name) { return ParseColor(file.at("colors").at(name)); };
    const auto size = [&](const char* name) { return file.at("sizes").at(name).get<float>(); };
    return {
        .backdrop = color("backdrop"),
        .panel = color("panel"),
        .control = color("control"),
        .controlInactive = color("controlInactive"),
        .controlPressed = color("controlPressed"),
        .field = color("field"),
        .outline = color("outline"),
        .scrim = color("scrim"),
        .shadow = color("shadow"),
        .hoverVeil = color("hoverVeil"),
        .pressVeil = color("pressVeil"),
        .text = color("text"),
        .textStrong = color("textStrong"),
        .textMuted = color("textMuted"),
        .textFaint = color("textFaint"),
        .textInactive = color("textInactive"),
        .accent = color("accent"),
        .accentText = color("accentText"),
        .accentSoft = color("accentSoft"),
        .success = color("success"),
        .warning = color("warning"),
        .danger = color("danger"),
        .grid = size("grid"),
        .touchTarget = size("touchTarget"),
        .iconSize = size("iconSize"),
        .controlRadius = size("controlRadius"),
        .panelRadius = size("panelRadius"),
        .panelPadding = size("panelPadding"),
        .panelShadow = size("panelShadow"),
        .captionSize = size("captionSize"),
        .bodySize = size("bodySize"),
        .headingSize = size("headingSize"),
        .titleSize = size("titleSize"),
        .textFont = file.at("fonts").at("text"),
        .iconFont = file.at("fonts").at("icons"),
    };
}

} // namespace

const Theme& GetTheme() {
    // Initialised once, even if several threads ask together. If reading throws, nothing is kept
    // and the next call tries again.
    static const Theme s_Theme = ReadTheme();
    return s_Theme;
}

} // namespace Quarn
