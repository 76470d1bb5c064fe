/*
 * Turns a click in the chooser into an ordered run of store actions that brings in the AR scene if
 * needed, closes what is open, and last of all names the flow to start.
 */
#include "navigation/ar/ARCardSelectionUIController.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "app/state/records/StatusMessageData.h"
#include "engine/scene/Scene.h"
#include "navigation/ar/ARModeUIController.h"

namespace Quarn {

void ARCardSelectionUIController::OnBackgroundClicked() {
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
}

void ARCardSelectionUIController::OnCardClicked(ARMode mode) {
    Dispatcher::Dispatch(ActionTypes::DisableWalk);
    NavigationState state = UIStateManager::current().stateData().navigationState;
    const NavigationMode current = state.navigationMode;
    const std::string arScene = state.ScenePathOf(NavigationMode::AR);
    if (current == NavigationMode::Walk) {
        Dispatcher::Dispatch(ActionTypes::UnloadScene, state.ScenePathOf(NavigationMode::Orbit));
        Dispatcher::Dispatch(ActionTypes::LoadScene, arScene);
    } else if (current != NavigationMode::AR) {
        Dispatcher::Dispatch(ActionTypes::UnloadScene, state.ScenePathOf(current));
        Dispatcher::Dispatch(ActionTypes::LoadScene, arScene);
    }
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::None);
    Dispatcher::Dispatch(ActionTypes::ClearStatus);
    Dispatcher::Dispatch(ActionTypes::SetStatusInstructionMode, false);
    Dispatcher::Dispatch(ActionTypes::CloseAllDialogs);
    // Only the mode differs in this copy; its other fields go back to the store as they were read
    // above, before the scene actions.
    state.navigationMode = NavigationMode::AR;
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
    // The controller must hear of the choice before SetARMode is dispatched: it compares modes, so
    // picking the card of the flow already running would otherwise look like no change.
    if (auto* controller = GetScene().FindComponent<ARModeUIController>())
        controller->ExpectCardChoice();
    Dispatcher::Dispatch(ActionTypes::SetARMode, mode);
}

} // namespace Quarn
