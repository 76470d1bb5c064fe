/*
 * Turns links into opened projects, by one of two routes: a server and project id pair, or a
 * sharing token that the link sharing manager resolves into project data. A request that arrives
 * before the user is signed in and the project list is ready waits in a one-place cache per route,
 * and TryConsumeInteropRequest takes it up later. When another project is already open, a dialog
 * asks before it is replaced.
 */
#include "app/state/store/StoreParts.h"
#include "core/Text.h"
#include "platform/Log.h"
#include "services/projectserver/links/LinkSharingManager.h"
#include "services/projectserver/login/LoginManager.h"

namespace Quarn {

namespace {

constexpr const char* k_AccessDeniedTitle = "Access Denied";
constexpr const char* k_AccessDeniedText = "You don't have access to the project you are trying to open.";
constexpr const char* k_CloseProjectTitle = "Close Project";
constexpr const char* k_CloseProjectText = "Do you want to close the current project?";
constexpr const char* k_ConnectionErrorTitle = "Connection Failed";
constexpr const char* k_ConnectionErrorText = "Connection to cloud services failed.";
constexpr const char* k_ProjectNotFoundTitle = "Linked project not found";
constexpr const char* k_ProjectNotFoundText =
    "The server hosting the linked project may be unavailable or the linked project no longer exists.";

// True for an empty string as well. The unsigned char parameter matters, because std::isspace is
// undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

} // namespace

bool UIStateManager::Parts::IsSignedInAndReady() const {
    const SessionState& state = session.sessionState;
    return state.loggedState == LoginState::LoggedIn && state.projectListState == ProjectListState::Ready;
}

// The callbacks hold the login handle and test it when a button is pressed, since the dialog can
// stay up after this function has returned.
void UIStateManager::Parts::AskAccountSwitch(const std::string& currentUser) {
    const Handle<LoginManager> login = services.loginManager;
    ModalPopupData data = DefaultModal();
    data.title = "Switch Account?";
    data.text = fmt::format("This link signs in with another account. Switching signs {} out here; Cancel keeps {} "
                            "signed in and ignores the link.",
                            currentUser, currentUser);
    data.positiveText = "Switch";
    data.negativeText = "Cancel";
    data.positiveCallback = [login] {
        if (login)
            login->AnswerAccountSwitch(true);
    };
    data.negativeCallback = [login] {
        if (login)
            login->AnswerAccountSwitch(false);
    };
    DisplayModal(std::move(data));
}

bool UIStateManager::Parts::LinkBringsNewUser() const {
    // A link that carries a token signs its user in: whoever is signed in now is about to be signed out.
    return services.loginManager && services.loginManager->IsSigningIn();
}

// Both ids must match, and rooms without a project are skipped. Null means the project is not in
// the user's list, which callers report as access denied.
RuntimeProjectPtr UIStateManager::Parts::GetProjectToOpen(const std::string& serverId,
                                                          const std::string& projectId) const {
    for (const ProjectRoom& listed : session.sessionState.rooms) {
        if (listed.project && listed.project->host().ServerId == serverId && listed.project->projectId() == projectId)
            return listed.project;
    }
    return nullptr;
}

bool UIStateManager::Parts::TryOpenKnownProject(const OpenInViewerInfo& info) {
    const RuntimeProjectPtr known = GetProjectToOpen(info.ServerId, info.ProjectId);
    if (!known)
        return false;
    OpenProject(known);
    return true;
}

void UIStateManager::Parts::OnOpenInViewerDetected(const OpenInViewerInfo& info) {
    // The first waiting request wins: a second link that arrives before the cached one is consumed
    // is dropped, without an event.
    if (cachedOpenInViewerInfo)
        return;
    SessionState& state = session.sessionState;
    const bool newUser = LinkBringsNewUser();
    // Signed in with the list still loading and no new user gives false here, yet the request is
    // still cached below.
    state.linkShareLoggedOut = newUser || state.loggedState != LoginState::LoggedIn;
    if (newUser || !IsSignedInAndReady()) {
        cachedOpenInViewerInfo = info;
        // Once set, the wait survives later links: one that brings no new user must not release a
        // request meant for the user still signing in.
        linkWaitsForNewUser = linkWaitsForNewUser || newUser;
    } else if (const RuntimeProjectPtr requested = GetProjectToOpen(info.ServerId, info.ProjectId); !requested) {
        PopupAccessDeniedMessage();
    } else if (!project.HasOpenProject()) {
        TryOpenKnownProject(info);
    } else if (project.activeProject->host().ServerId != info.ServerId ||
               project.activeProject->projectId() != info.ProjectId) {
        // Reached only when a different project is open. A link to the project already open asks
        // nothing and just sends the event below.
        PopupCloseProjectDialog(info, [this](const OpenInViewerInfo& approved) { UserApprovedOpenInViewer(approved); });
    }
    store.ForceSendSessionStateChangedEvent();
}

void UIStateManager::Parts::UserApprovedOpenInViewer(const OpenInViewerInfo& info) {
    // The session may have changed while the dialog was up, so readiness is tested again; if it is
    // gone, the approved request goes back to the cache.
    if (!IsSignedInAndReady()) {
        cachedOpenInViewerInfo = info;
        return;
    }
    if (!TryOpenKnownProject(info))
        PopupAccessDeniedMessage();
}

void UIStateManager::Parts::OnLinkSharingDetected(const std::string& token) {
    SessionState& state = session.sessionState;
    const bool newUser = LinkBringsNewUser();
    if (!newUser && IsSignedInAndReady()) {
        services.linkSharingManager->ProcessSharingToken(state.user->AccessToken, token);
        state.linkShareLoggedOut = false;
    } else {
        // Here the latest link wins: a new token overwrites one that is still waiting.
        cachedLinkToken = token;
        linkWaitsForNewUser = linkWaitsForNewUser || newUser;
        state.linkShareLoggedOut = true;
    }
    store.ForceSendSessionStateChangedEvent();
}

void UIStateManager::Parts::OnLinkSharingProjectInfo(const QuarnProject& shared) {
    // The answer may come after its user has signed out.
    if (session.sessionState.loggedState != LoginState::LoggedIn)
        return;
    const OpenInViewerInfo info{shared.Host.ServerId, shared.ProjectId};
    if (session.sessionState.projectListState != ProjectListState::Ready) {
        // Only the ids are kept, replacing any waiting request, so the project will later be
        // looked up in the room list like any id link.
        cachedOpenInViewerInfo = info;
        return;
    }
    if (!project.HasOpenProject()) {
        // Built straight from the received data, with no lookup in the room list.
        OpenProject(std::make_shared<RuntimeProject>(shared));
        return;
    }
    if (project.activeProject->host().ServerId == shared.Host.ServerId &&
        project.activeProject->projectId() == shared.ProjectId)
        return;
    ModalPopupData data = DefaultModal();
    data.title = k_CloseProjectTitle;
    data.text = k_CloseProjectText;
    data.negativeText = "Cancel";
    data.negativeCallback = [] {};
    data.positiveCallback = [this, shared] {
        // The project is captured by value because it is opened half a second after the click. The
        // user can sign out in that time, so the login state is tested once more before opening.
        store.RestartRoutine(sharedProjectWait, After(Seconds{0.5}, [this, shared] {
                                 if (session.sessionState.loggedState == LoginState::LoggedIn)
                                     OpenProject(std::make_shared<RuntimeProject>(shared));
                             }));
    };
    DisplayModal(std::move(data));
}

void UIStateManager::Parts::OnProjectInfoException(SharedLinkException kind) {
    ModalPopupData data = DefaultModal();
    data.positiveText = "Close";
    switch (kind) {
    case SharedLinkException::ConnectionException:
        data.title = k_ConnectionErrorTitle;
        data.text = k_ConnectionErrorText;
        break;
    case SharedLinkException::NotFoundException:
        data.title = k_ProjectNotFoundTitle;
        data.text = k_ProjectNotFoundText;
        break;
    // Every kind other than a connection or not-found failure is shown as access denied.
    default:
        data.title = k_AccessDeniedTitle;
        data.text = k_AccessDeniedText;
        break;
    }
    DisplayModal(std::move(data));
}

void UIStateManager::Parts::OnSharingLinkCreated(const SharingLinkInfo& link) {
    Log::Info("Sharing link created on {}", link.Domain);
}

// Each early return leaves both caches untouched, so this has to be called again once the session
// or the lobby has moved on. When nothing blocks, one call can consume an id request and a token
// together.
void UIStateManager::Parts::TryConsumeInteropRequest() {
    if (!IsSignedInAndReady() || linkWaitsForNewUser)
        return;
    // Rooms shown with the project need the room list; without a matchmaker, or in private, there is none to wait for.
    if (IMatchmakerManager* matchmaker = Matchmaker(); matchmaker && matchmaker->IsLobbyConnecting())
        return;
    if (cachedOpenInViewerInfo) {
        Log::Info("Try consume cached 'Open in Project' request");
        // The cache is emptied before the project is opened, so the same request can't be taken
        // twice and a new link can be cached meanwhile.
        const OpenInViewerInfo info = *std::exchange(cachedOpenInViewerInfo, std::nullopt);
        if (!TryOpenKnownProject(info))
            PopupAccessDeniedMessage();
    }
    if (!IsBlank(cachedLinkToken)) {
        Log::Info("Try processing cached 'Deep Link' request");
        services.linkSharingManager->ProcessSharingToken(session.sessionState.user->AccessToken,
                                                         std::exchange(cachedLinkToken, ""));
    }
    // Matters for a token of nothing but whitespace, which the test above skips and which would
    // otherwise stay cached.
    cachedLinkToken.clear();
}

void UIStateManager::Parts::PopupAccessDeniedMessage() {
    ModalPopupData data = DefaultModal();
    data.title = k_AccessDeniedTitle;
    data.text = k_AccessDeniedText;
    data.positiveText = "Close";
    DisplayModal(std::move(data));
}

void UIStateManager::Parts::PopupCloseProjectDialog(const OpenInViewerInfo& info,
                                                    std::function<void(const OpenInViewerInfo&)> approve) {
    ModalPopupData data = DefaultModal();
    data.title = k_CloseProjectTitle;
    data.text = k_CloseProjectText;
    data.negativeText = "Cancel";
    data.negativeCallback = [] {};
    // The request is copied and the approval function moved into the callback, as both are needed
    // after this function has returned.
    data.positiveCallback = [info, approve = std::move(approve)] { approve(info); };
    DisplayModal(std::move(data));
}

} // namespace Quarn
