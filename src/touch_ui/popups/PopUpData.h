#pragma once

#include "engine/widgets/Sprite.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace Quarn {

/// A modal pop-up: a title, a body and one or two buttons. It stays up until a button is pressed.
struct ModalPopupData {
    std::string title;
    std::string text;
    std::string positiveText;
    std::string negativeText;
    std::function<void()> positiveCallback = [] {};
    std::function<void()> negativeCallback = [] {};
    float fadeDuration = 0;
};

/// A small timed notice with an optional icon.
struct NotificationData {
    float displayDuration = 0;
    float fadeDuration = 0;
    std::string text;
    Sprite icon;
};

/// A timed notice with a title.
struct BigNotificationData {
    std::string text;
    std::string title;
    float displayDuration = 0;
    float fadeDuration = 0;
};

/// A timed notice whose arrow points at a spot of the screen, in the world units of the pop-ups' canvas.
struct TooltipData {
    glm::vec2 worldPosition{0, 0};
    std::string text;
    Sprite icon;
    float displayDuration = 0;
    float fadeDuration = 0;
};

} // namespace Quarn
