/*
 * Holds compile-time constants and no state, so that code which builds a control and code which
 * animates it use the same values.
 */
#pragma once

#include "core/Color.h"

namespace Quarn {

/// The colours and times that all touch controls share.
struct UIConfig {
    // The fourth byte is alpha: 228 / 255 is about 0.89, so a little of the ground shows through.
    static constexpr Color propertyTextBaseColor = Color::FromBytes(228, 228, 228, 228);
    static constexpr Color propertyTextSelectedColor = Color::FromBytes(240, 240, 240);
    static constexpr Color propertyTextInactiveColor = Color::FromBytes(110, 110, 110);
    static constexpr Color propertySelectedColor = Color::FromBytes(0, 153, 255);
    // Both the ground that `TouchElements` paints and the colour to which `ButtonControl` returns
    // after a press; with two different values, a button would change colour for good after its
    // first press.
    static constexpr Color propertyBaseColor = Color::FromBytes(46, 46, 46);
    static constexpr Color propertyBaseInactiveColor = Color::FromBytes(35, 35, 35);
    static constexpr Color propertyPressedColor = Color::FromBytes(30, 30, 30);
    static constexpr Color dropDownArrowBaseColor = Color::FromBytes(170, 170, 170);
    static constexpr float dialogFadeTime = 0.1f;
    static constexpr float widgetsFoldTime = 0.5f;
    static constexpr float buttonLongPressTime = 0.3f;
    static constexpr float propertyColorTransitionTime = 0.1f;
    static constexpr Color xAxisColor = Color::FromBytes(238, 118, 77);
    static constexpr Color yAxixColor = Color::FromBytes(195, 251, 115);
    static constexpr Color zAxisColor = Color::FromBytes(148, 215, 251);
    static constexpr Color projectItemBaseColor = Color::FromBytes(24, 24, 24);
    static constexpr Color projectItemSelectedColor = Color::FromBytes(46, 46, 46);
    // Alpha 127 is about half, which mutes the text of a tab that isn't selected.
    static constexpr Color projectTabTextBaseColor = Color::FromBytes(228, 228, 228, 127);
    static constexpr Color projectTabTextSelectedColor = Color::FromBytes(32, 150, 243);
};

} // namespace Quarn
