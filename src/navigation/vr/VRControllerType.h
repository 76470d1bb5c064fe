#pragma once

#include <string_view>

namespace Quarn {

/// The controller models that the VR scene can put into the hands.
enum class VRControllerType { Generic, OculusTouch, OculusTouchS, OculusTouchQuest2, ViveWand, ViveIndex, ViveCosmos };

/// The models to show for a controller that calls itself so. Later generations of a maker's controllers look alike
/// enough to the generic ones, so they get those.
VRControllerType VRControllerTypeOf(std::string_view deviceName);
std::string_view NameOf(VRControllerType type);

} // namespace Quarn
