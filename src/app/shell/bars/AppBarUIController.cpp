/*
 * Joins the session, the room and the UI state to the app bar: login changes show or hide both
 * bars, and room changes rebuild the id list that goes to the avatar bar. UI changes send the same
 * list again, because the bubbles' selected and followed looks depend on that state. The events
 * may come in any order, as the last ids are kept and start out empty.
 */
#include "app/shell/bars/AppBarUIController.h"

#include "app/shell/avatars/CollaborationUIController.h"
#include "app/state/UIStateManager.h"

namespace Quarn {

AppBarUIController::AppBarUIController(Widget& left, Widget& right, CollaborationUIController& collaboratorsList)
    : m_Left(left), m_Right(right), m_CollaboratorsList(collaboratorsList) {
    m_Subscriptions += UIStateManager::sessionStateChanged.Subscribe(
        [this](const UISessionStateData& data) { OnLoginState(data.sessionState.loggedState); });
    m_Subscriptions +=
        UIStateManager::roomConnectionStateChanged.Subscribe([this](const RoomConnectionStateData& room) {
            // Also for the same users: their bubbles show who is muted and who speaks.
            m_UserIds.clear();
            for (const NetworkUserData& user : room.users)
                m_UserIds.push_back(user.matchmakerId);
            ShowCollaborators();
        });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData&) { ShowCollaborators(); });
}

void AppBarUIController::OnLoginState(LoginState state) {
    // m_LoginState starts empty, so the first state is handled whatever it is.
    if (state == m_LoginState)
        return;
    m_LoginState = state;
    // Signing in and out, the bar keeps what it showed.
    if (state != LoginState::LoggedIn && state != LoginState::LoggedOut)
        return;
    const bool loggedIn = state == LoginState::LoggedIn;
    for (Widget* bar : {m_Left.Get(), m_Right.Get()}) {
        if (bar)
            bar->Owner().SetActive(loggedIn);
    }
}

void AppBarUIController::ShowCollaborators() {
    if (m_CollaboratorsList)
        m_CollaboratorsList->UpdateUserList(m_UserIds);
}

} // namespace Quarn
