/*
 * Carries changes both ways between the camera dialog and the store. A control's event copies the
 * stored record, changes one field and dispatches the whole copy; the store's announcements come
 * back through OnStateChanged, which sets the controls from the record. The last record shown is
 * kept, so announcements about other parts of the state leave these controls alone. Any control
 * may be missing, and is then neither wired nor set.
 */
#include "navigation/options/CameraOptionsUIController.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/DropDown.h"
#include "touch_ui/controls/SlideToggle.h"
#include "touch_ui/properties/NumericInputField.h"
#include "touch_ui/properties/SegmentedControls.h"

namespace Quarn {

CameraOptionsUIController::CameraOptionsUIController(Controls controls) : m_Controls(std::move(controls)) {
    m_Subscriptions +=
        UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); });

    // Starts from the stored record at the moment of the event, not from
    // m_CurrentCameraOptionData: the whole record is sent, so an old copy would overwrite fields
    // changed elsewhere. It captures nothing, so the handlers can keep copies of it after the
    // constructor ends.
    const auto send = [](ActionTypes action, auto change) {
        CameraOptionData options = Stored();
        change(options);
        Dispatcher::Dispatch(action, options);
    };
    if (DropDown* type = m_Controls.cameraTypeDropdown.Get())
        m_Subscriptions += type->valueChanged.Subscribe([send](int index) {
            send(ActionTypes::SetCameraOption, [index](CameraOptionData& options) {
                options.cameraProjectionType =
                    index == 0 ? CameraProjectionType::Perspective : CameraProjectionType::Orthographic;
            });
        });
    if (DropDown* view = m_Controls.cameraViewDropdown.Get())
        m_Subscriptions += view->valueChanged.Subscribe([send](int index) {
            send(ActionTypes::SetCameraOption, [index](CameraOptionData& options) {
                // The dropdown has no entry for the default view, so its indexes are one below the
                // enum's values: Left, index 1, becomes 2, and OnStateChanged turns 2 back into 1.
                // An index outside 0 to 2, such as -1, gives the default view.
                options.cameraViewType =
                    index >= 0 && index <= 2 ? static_cast<CameraViewType>(index + 1) : CameraViewType::Default;
            });
        });
    if (Button* home = m_Controls.cameraDefaultViewButton.Get())
        m_Subscriptions += home->clicked.Subscribe([send] {
            send(ActionTypes::SetCameraOption,
                 [](CameraOptionData& options) { options.cameraViewType = CameraViewType::Default; });
        });
    if (SlideToggle* joysticks = m_Controls.joysticksToggle.Get())
        m_Subscriptions += joysticks->onValueChanged.Subscribe([send](bool on) {
            send(ActionTypes::SetJoystickOption, [on](CameraOptionData& options) { options.enableJoysticks = on; });
        });
    if (SegmentedPropertyControl* side = m_Controls.joystickPreferenceSwitch.Get())
        m_Subscriptions += side->onValueChanged.Subscribe([send](int index) {
            send(ActionTypes::SetJoystickOption, [index](CameraOptionData& options) {
                // OnStateChanged must keep the same order, 0 for right and 1 for left, or the
                // switch would show the other hand.
                options.joystickPreference =
                    index == 0 ? JoystickPreference::RightHanded : JoystickPreference::LeftHanded;
            });
        });
    if (SlideToggle* automatic = m_Controls.navigationAutoToggle.Get())
        m_Subscriptions += automatic->onValueChanged.Subscribe([send](bool on) {
            send(ActionTypes::SetNavigationOption,
                 [on](CameraOptionData& options) { options.enableAutoNavigationSpeed = on; });
        });
    if (MinMaxPropertyControl* speed = m_Controls.navigationSpeedControl.Get())
        m_Subscriptions += speed->onIntValueChanged.Subscribe([send](int value) {
            send(ActionTypes::SetNavigationOption,
                 [value](CameraOptionData& options) { options.navigationSpeed = value; });
        });
}

CameraOptionData CameraOptionsUIController::Stored() {
    return UIStateManager::current().stateData().cameraOptionData;
}

void CameraOptionsUIController::OnStateChanged(const UIStateData& state) {
    // Stands before the comparison below, because toolbarsEnabled can change while the camera
    // options do not.
    if (Button* button = m_Controls.dialogButton.Get())
        button->SetInteractable(state.toolbarsEnabled);
    const CameraOptionData& options = state.cameraOptionData;
    // An empty optional equals no record, so the first announcement gets past this and sets each
    // control that exists.
    if (m_CurrentCameraOptionData == options)
        return;
    // Set silently, because a valueChanged raised from here would dispatch the record again.
    if (DropDown* type = m_Controls.cameraTypeDropdown.Get())
        type->SetValueSilently(options.cameraProjectionType == CameraProjectionType::Orthographic ? 1 : 0);
    // A default view leaves the dropdown on the fixed view it showed last.
    if (DropDown* view = m_Controls.cameraViewDropdown.Get(); view && options.cameraViewType != CameraViewType::Default)
        view->SetValueSilently(static_cast<int>(options.cameraViewType) - 1);
    if (SlideToggle* joysticks = m_Controls.joysticksToggle.Get())
        joysticks->SetOn(options.enableJoysticks);
    if (SegmentedPropertyControl* side = m_Controls.joystickPreferenceSwitch.Get())
        side->SetActivePropertyIndex(options.joystickPreference == JoystickPreference::LeftHanded ? 1 : 0);
    if (SlideToggle* automatic = m_Controls.navigationAutoToggle.Get())
        automatic->SetOn(options.enableAutoNavigationSpeed);
    if (MinMaxPropertyControl* speed = m_Controls.navigationSpeedControl.Get())
        speed->SetValue(options.navigationSpeed);
    m_CurrentCameraOptionData = options;
}

} // namespace Quarn
