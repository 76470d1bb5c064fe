#pragma once

#include "app/state/records/UIStateData.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quarn {

class Button;
class DropDown;
class MinMaxPropertyControl;
class SegmentedPropertyControl;
class SlideToggle;

/// The camera options dialog: projection, a fixed view, the on-screen joysticks and their side, and the navigation
/// speed. Each control sends the stored record with its own field changed; the controls follow the stored record.
class CameraOptionsUIController final : public Component {
public:
    struct Controls {
        Handle<Button> dialogButton;
        Handle<DropDown> cameraTypeDropdown;
        Handle<DropDown> cameraViewDropdown;
        Handle<Button> cameraDefaultViewButton;
        Handle<SlideToggle> joysticksToggle;
        Handle<SegmentedPropertyControl> joystickPreferenceSwitch;
        Handle<SlideToggle> navigationAutoToggle;
        Handle<MinMaxPropertyControl> navigationSpeedControl;
    };

    explicit CameraOptionsUIController(Controls controls);

private:
    void OnStateChanged(const UIStateData& state);
    static CameraOptionData Stored();

    Controls m_Controls;
    std::optional<CameraOptionData> m_CurrentCameraOptionData;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
