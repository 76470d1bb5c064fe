#pragma once

#include "core/Math.h"

#include <string>
#include <vector>

namespace Quarn {

/// What the XR runtime says of itself. A version it does not give reads "0.0.0".
struct XRRuntimeFacts {
    std::string runtimeName;
    std::string apiVersion = "0.0.0";
    /// That of the engine's own XR back end, which is the program's.
    std::string pluginVersion = "0.0.0";
    std::string runtimeVersion = "0.0.0";
    std::vector<std::string> enabledExtensions;

    bool operator==(const XRRuntimeFacts&) const = default;
};

/// The tracked things of a headset.
enum class XRNode { Head, LeftHand, RightHand };

/// One tracked device as the last frame saw it, in the space of the rig's floor.
struct XRDeviceState {
    /// The interaction profile's path for a controller, such as "/interaction_profiles/valve/index_controller"; empty
    /// while the runtime has bound none.
    std::string name;
    bool isTracked = false;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float trigger = 0;
    float grip = 0;
    bool primaryButton = false;
    bool secondaryButton = false;
    Vec2 stick{0};

    bool operator==(const XRDeviceState&) const = default;
};

/// The runtime's session as the application sees it.
enum class XRSessionState { None, Idle, Ready, Synchronized, Visible, Focused, Stopping, LossPending, Exiting };

/// From the runtime's right-handed space, -Z ahead, to ours, +Z ahead.
inline Vec3 FromXRPosition(float x, float y, float z) {
    return {x, y, -z};
}
inline Quat FromXRRotation(float x, float y, float z, float w) {
    return Quat(w, -x, -y, z);
}

} // namespace Quarn
