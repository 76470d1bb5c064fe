/*
 * Turns typing into one dispatched action per pause, and switches camera movement off while the
 * field is selected and on again afterwards.
 */
#include "review_tools/search/SearchInput.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/TextField.h"

namespace Quarn {

SearchInput::SearchInput(Component& owner, TextField& field, Button* cancel, ActionTypes action)
    : m_Owner(owner), m_Field(field), m_Action(action) {
    m_Subscriptions += field.textChanged.Subscribe([this](std::string text) { OnTextChanged(std::move(text)); });
    m_Subscriptions += field.selected.Subscribe([this] { SetMoveEnabled(false); });
    m_Subscriptions += field.deselected.Subscribe([this] { SetMoveEnabled(true); });
    if (cancel)
        m_Subscriptions += cancel->clicked.Subscribe([this] { Clear(); });
}

std::string SearchInput::Text() const {
    return m_Field ? m_Field->Text() : std::string();
}

void SearchInput::Clear() {
    if (m_Field)
        m_Field->SetText("");
}

void SearchInput::OnTextChanged(std::string text) {
    // A restart replaces the wait in progress: keys at 0, 0.1 and 0.15 s give one dispatch at 0.35
    // s. The lambda takes parameters and captures nothing, because the closure is gone when the
    // routine resumes, while parameters live in the coroutine's own frame.
    m_Owner.RestartRoutine(m_SearchRoutine, [](ActionTypes action, std::string search) -> Routine {
        co_await Seconds{k_Delay};
        Dispatcher::Dispatch(action, std::move(search));
    }(m_Action, std::move(text)));
}

void SearchInput::SetMoveEnabled(bool moveEnabled) {
    // The state is read when this runs, not when it is queued, so a deferred call keeps other
    // navigation changes made meanwhile.
    const auto dispatch = [moveEnabled] {
        NavigationState state = UIStateManager::current().stateData().navigationState;
        state.moveEnabled = moveEnabled;
        Dispatcher::Dispatch(ActionTypes::SetNavigationState, state);
    };
    // Closing a dialog takes the focus from its field while the store applies that action.
    if (Dispatcher::IsBusy())
        m_Owner.GetScene().Defer(m_Owner, dispatch);
    else
        dispatch();
}

} // namespace Quarn
