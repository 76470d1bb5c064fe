/*
 * Picks a controller model by searching the device's name for known words, and gives each model
 * its name as text.
 */
#include "navigation/vr/VRControllerType.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace Quarn {

VRControllerType VRControllerTypeOf(std::string_view deviceName) {
    std::string name;
    // Spaces and case are dropped, so "Oculus Quest 2" is searched as "oculusquest2". The casts
    // matter because the character functions are undefined for negative values.
    for (const char c : deviceName) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (name.empty())
        return VRControllerType::Generic;
    const auto any = [&](const std::vector<std::string_view>& words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view word) { return name.find(word) != std::string::npos; });
    };
    using enum VRControllerType;
    // The first matching rule wins, so narrower words must stand before wider ones. "Oculus Touch
    // S" becomes "oculustouchs" and is Generic through "touchs" before "oculus" is tried; "Valve
    // Index" is ViveIndex because "index" comes before "valve".
    const std::pair<std::vector<std::string_view>, VRControllerType> rules[] = {
        {{"quest2", "rifts", "touchs", "quest"}, Generic},
        {{"oculus", "rift", "touch"}, OculusTouch},
        {{"index", "knuckle"}, ViveIndex},
        {{"cosmos"}, ViveCosmos},
        {{"vive", "valve"}, ViveWand},
    };
    for (const auto& [words, type] : rules) {
        if (any(words))
            return type;
    }
    // An unknown name gets the same model as an empty one.
    return Generic;
}

std::string_view NameOf(VRControllerType type) {
    switch (type) {
    case VRControllerType::Generic:
        return "Generic";
    case VRControllerType::OculusTouch:
        return "OculusTouch";
    case VRControllerType::OculusTouchS:
        return "OculusTouchS";
    case VRControllerType::OculusTouchQuest2:
        return "OculusTouchQuest2";
    case VRControllerType::ViveWand:
        return "ViveWand";
    case VRControllerType::ViveIndex:
        return "ViveIndex";
    case VRControllerType::ViveCosmos:
        return "ViveCosmos";
    }
    // Reached only by a value outside the enum.
    return "Generic";
}

} // namespace Quarn
