#pragma once

#include "app/state/LastSeen.h"
#include "app/state/records/DialogTypes.h"
#include "app/state/records/NavigationState.h"
#include "app/state/records/UIStateData.h"
#include "app/state/records/UIWalkStateData.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace Quarn {

class ToolButton;

/// What the XR runtime says of itself.
struct XRRuntimeInfo {
    std::string runtimeName;
    std::string apiVersion;
    std::string pluginVersion;
    std::string runtimeVersion;
    std::vector<std::string> enabledExtensions;
};

/// The fan of navigation modes in the top bar. Each mode button sends the store the actions that take the viewer
/// from whichever mode it is in to that one.
class NavigationModeUIController final : public Component {
public:
    struct Controls {
        /// Opens and closes the fan, and shows the icon of the current mode.
        Handle<ToolButton> navigationButton;
        Handle<ToolButton> orbitButton;
        Handle<ToolButton> walkButton;
        Handle<ToolButton> arButton;
        Handle<ToolButton> vrButton;
        /// The mode buttons go under the second on a phone, and otherwise under the first.
        Handle<SceneObject> radialLayoutParent;
        Handle<SceneObject> linearLayoutParent;
    };

    /// The runtime, or none when there is no usable one (its version reads "0.0.0").
    std::function<std::optional<XRRuntimeInfo>()> queryXRRuntime = [] { return std::nullopt; };
    /// Without a runtime the user is told (whether a headset is disconnected, and what to do if they go on anyway),
    /// and VR is then tried all the same. The store shows the pop-up.
    Event<bool, std::function<void()>> badVRConfigurationEvent;

    explicit NavigationModeUIController(Controls controls = {});

    void OnOrbitButtonClicked();
    void OnWalkButtonClicked();
    void OnARButtonClicked();
    void OnVRButtonClicked();
    void OnNavigationButtonClicked();

private:
    void ActivateVRMode();
    Routine ActivateVRModeSoon();
    void OnStateChanged(const UIStateData& state);
    void OnWalkStateChanged(const UIWalkStateData& walk);
    void CheckDeviceCapability();
    void ShowModeIcon(NavigationMode mode);
    void Arrange(DisplayType display);
    std::string SceneOf(NavigationMode mode) const;

    Controls m_Controls;
    /// The store's record as last announced.
    UIStateData m_State;
    std::shared_ptr<IWalkInstructionUI> m_WalkInstruction;
    LastSeen<DialogType> m_ActiveDialog;
    LastSeen<DeviceCapability> m_DeviceCapability;
    LastSeen<NavigationMode> m_NavigationMode;
    LastSeen<bool> m_ToolbarsEnabled;
    LastSeen<UIWalkStateData> m_Walk;
    std::optional<DisplayType> m_Arrangement;
    RoutineHandle m_VRSoon;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
