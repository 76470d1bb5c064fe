#pragma once

#include "core/Color.h"

#include <string>

namespace Quarn {

/// The one source of the interface's colours, sizes and fonts, read from assets/theme/theme.json.
struct Theme {
    // Grounds, from the back to the front.
    Color backdrop;
    Color panel;
    Color control;
    Color controlInactive;
    Color controlPressed;
    Color field;
    Color outline;
    /// Dims what is behind a modal pop-up.
    Color scrim;
    Color shadow;
    /// Laid over a control under the pointer, and over a pressed one.
    Color hoverVeil;
    Color pressVeil;

    Color text;
    Color textStrong;
    Color textMuted;
    Color textFaint;
    Color textInactive;

    Color accent;
    /// The accent for text, and for the ground of found text.
    Color accentText;
    /// The ground of selected text and of a current row.
    Color accentSoft;
    Color success;
    Color warning;
    Color danger;

    // Canvas units.
    float grid = 0.0f;
    float touchTarget = 0.0f;
    float iconSize = 0.0f;
    float controlRadius = 0.0f;
    float panelRadius = 0.0f;
    float panelPadding = 0.0f;
    float panelShadow = 0.0f;
    float captionSize = 0.0f;
    float bodySize = 0.0f;
    float headingSize = 0.0f;
    float titleSize = 0.0f;

    std::string textFont;
    std::string iconFont;
};

const Theme& GetTheme();

} // namespace Quarn
