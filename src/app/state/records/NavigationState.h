#pragma once

#include "app/state/records/SharedList.h"

#include <string>

namespace Quarn {

enum class NavigationMode { Orbit, Fly, Walk, AR, VR };

/// The names under which each mode's objects are registered with the `SceneLoader`.
namespace ModeScenes {
inline constexpr const char* k_Orbit = "MorvaneOrbit";
inline constexpr const char* k_Walk = "MorvaneWalk";
inline constexpr const char* k_AR = "MorvaneAR";
inline constexpr const char* k_VR = "MorvaneVR";
} // namespace ModeScenes

struct NavigationModeInfo {
    std::string modeScenePath;
    NavigationMode navigationMode = NavigationMode::Orbit;

    bool operator==(const NavigationModeInfo&) const = default;
};

/// The navigation mode, and which ways of moving are allowed.
struct NavigationState {
    NavigationMode navigationMode = NavigationMode::Orbit;
    bool freeFlyCameraEnabled = false;
    bool orbitEnabled = true;
    bool panEnabled = true;
    bool zoomEnabled = true;
    bool moveEnabled = true;
    bool worldOrbitEnabled = true;
    bool teleportEnabled = true;
    bool gizmoEnabled = true;
    bool showScaleReference = false;
    /// Not compared.
    SharedList<NavigationModeInfo> navigationModeInfos;

    /// Leaves the mode and `showScaleReference` alone.
    void EnableAllNavigation(bool enable);
    /// Empty for a mode without a scene. Of several entries for a mode the last counts.
    std::string ScenePathOf(NavigationMode mode) const;

    bool operator==(const NavigationState& other) const;
};

} // namespace Quarn
