#pragma once

#include "app/state/UIStateManager.h"

namespace Quarn {

/// Calls `handler` with the UI record as it stands, and then whenever the store announces it.
template <class Handler>
Subscription WatchUiState(Handler handler) {
    handler(UIStateManager::current().stateData());
    return UIStateManager::stateChanged.Subscribe(std::move(handler));
}

/// Opens the dialog, or closes it if it is the active one.
inline void ToggleDialog(DialogType dialog) {
    const bool isOpen = UIStateManager::current().stateData().activeDialog == dialog;
    Dispatcher::Dispatch(ActionTypes::OpenDialog, isOpen ? DialogType::None : dialog);
}

} // namespace Quarn
