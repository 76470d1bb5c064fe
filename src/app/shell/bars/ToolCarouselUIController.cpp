/*
 * Ties the mode carousel and the sequence button to the UI store in a loop: input is only
 * dispatched as an action, and the widgets change their look when the store raises stateChanged. A
 * state set elsewhere therefore shows up by the same path as the user's own choice. The sequence
 * controller looks its widgets up by name first and subscribes to nothing without its button.
 */
#include "app/shell/bars/ToolCarouselUIController.h"

#include "app/state/UIStateManager.h"
#include "engine/widgets/controls/Button.h"
#include "touch_ui/properties/SegmentedControls.h"
#include "touch_ui/windows/IDialog.h"

namespace Quarn {

ToolCarouselUIController::ToolCarouselUIController(CarouselPropertyControl& carousel)
    : m_CarouselPropertyControl(carousel) {
    m_Subscriptions += carousel.onValueChanged.Subscribe([](int index) {
        // The whole record is copied and sent back, so its other fields keep their values.
        NavigationState navigation = UIStateManager::current().stateData().navigationState;
        navigation.navigationMode = static_cast<NavigationMode>(index);
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
        Dispatcher::Dispatch(ActionTypes::SetActiveToolbar, static_cast<ToolbarType>(index));
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        const NavigationMode mode = state.navigationState.navigationMode;
        // m_LastMode is empty at first, so the first state always reaches the carousel; later ones
        // do so only when the mode differs.
        if (m_LastMode == mode)
            return;
        m_LastMode = mode;
        if (m_CarouselPropertyControl)
            m_CarouselPropertyControl->SetActivePropertyIndex(static_cast<int>(mode));
    });
}

SequenceUIController::SequenceUIController() {
    Widget& widget = GetWidget();
    m_DialogWindow = widget.Find("Sequence");
    Widget* button = widget.Find("Sequence Button");
    if (!button)
        return;
    m_DialogButtonImage = button->Find("Selected");
    Button& control = button->Owner().Get<Button>();
    m_Subscriptions += control.clicked.Subscribe([this] {
        // A window with an IDialog answers for itself, since it can be closed while its object
        // stays active; without one the object's active flag decides. No window at all counts as
        // closed.
        const IDialog* window = m_DialogWindow ? m_DialogWindow->Owner().Find<IDialog>() : nullptr;
        const bool open = window ? window->open() : m_DialogWindow && m_DialogWindow->Owner().IsActive();
        Dispatcher::Dispatch(ActionTypes::OpenDialog, open ? DialogType::None : DialogType::Sequence);
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this, &control](const UIStateData& state) {
        if (m_DialogButtonImage)
            m_DialogButtonImage->Owner().SetActive(state.activeDialog == DialogType::Sequence);
        control.SetInteractable(state.toolbarsEnabled);
    });
}

} // namespace Quarn
