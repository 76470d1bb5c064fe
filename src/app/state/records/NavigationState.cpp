/*
 * Switches the movement permissions together, looks up a mode's scene and compares navigation
 * records.
 */
#include "app/state/records/NavigationState.h"

#include <tuple>

namespace Quarn {

void NavigationState::EnableAllNavigation(bool enable) {
    // Goes through pointers so that the assignment reaches the members. A new permission must be
    // added here and to the comparison below.
    for (bool* flag : {&freeFlyCameraEnabled, &orbitEnabled, &panEnabled, &zoomEnabled, &moveEnabled,
                       &worldOrbitEnabled, &teleportEnabled, &gizmoEnabled})
        *flag = enable;
}

std::string NavigationState::ScenePathOf(NavigationMode mode) const {
    std::string path;
    // Runs to the end without stopping, which lets a later entry override an earlier one.
    for (const NavigationModeInfo& info : navigationModeInfos) {
        if (info.navigationMode == mode)
            path = info.modeScenePath;
    }
    return path;
}

bool NavigationState::operator==(const NavigationState& other) const {
    // One lambda builds both tuples, so the two sides cannot list different fields.
    const auto compared = [](const NavigationState& state) {
        return std::tie(state.navigationMode, state.freeFlyCameraEnabled, state.orbitEnabled, state.panEnabled,
                        state.zoomEnabled, state.moveEnabled, state.worldOrbitEnabled, state.teleportEnabled,
                        state.gizmoEnabled, state.showScaleReference);
    };
    return compared(*this) == compared(other);
}

} // namespace Quarn
