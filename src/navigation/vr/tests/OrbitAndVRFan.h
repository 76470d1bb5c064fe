#pragma once

#include "app/shell/buttons/ShellElements.h"
#include "app/shell/buttons/ToolButton.h"
#include "app/shell/layout/ShellLayout.h"
#include "engine/scene/SceneObject.h"
#include "navigation/modes/NavigationModeUIController.h"

namespace Quarn {

/// The navigation button of the top bar and its fan of two modes, Orbit and VR, as the viewer places them, driving the
/// modes' controller on the camera.
inline NavigationModeUIController& BuildOrbitAndVRFan(ShellLayout& shell, SceneObject& camera) {
    using namespace Ui;
    shell.AddButton(ButtonSlot::NavigationMode, BarButton("Navigation Mode", "3d_rotation"));
    Widget& fan = shell.AddDialog(DialogType::NavigationMode, DialogPlace::Free,
                                  Toolbar("Navigation Modes", StackDirection::Row,
                                          {BarButton("Orbit Mode", "3d_rotation"), BarButton("VR Mode", "vrpano")})
                                      .At(Anchor::Top, {0, -ShellMetrics::k_Clearance}));
    const auto tool = [&](const char* name) { return Handle<ToolButton>(fan.Find(name)->Owner().Get<ToolButton>()); };
    return camera.Add<NavigationModeUIController>(
        NavigationModeUIController::Controls{.navigationButton = shell.GetToolButton(ButtonSlot::NavigationMode),
                                             .orbitButton = tool("Orbit Mode"),
                                             .vrButton = tool("VR Mode"),
                                             .radialLayoutParent = fan.Owner(),
                                             .linearLayoutParent = fan.Owner()});
}

} // namespace Quarn
