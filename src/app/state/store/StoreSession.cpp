/*
 * Follows the user's session from application start through sign-in, project list, pause and
 * sign-out. The start routine settles the AR session and the camera, publishes the first state and
 * passes on the launch link once the stored login has an outcome. Signing in sets the user,
 * connects collaboration and the streaming events, then asks for the project list, whose arrival
 * fills the rooms and lets a waiting link be tried. Signing out undoes this, and a failed sign-in
 * takes the same route. Collaboration is optional throughout: without a matchmaker, or in private
 * mode, those steps are skipped.
 */
#include "app/state/interfaces/CollaborationInterfaces.h"
#include "app/state/interfaces/NavigationInterfaces.h"
#include "app/state/interfaces/ShellInterfaces.h"
#include "app/state/store/StoreParts.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/login/LoginManager.h"
#include "services/provider/AuthClient.h"
#include "services/provider/MorvanePipelineFactory.h"
#include "streaming/actors/ActorRunner.h"
#include "streaming/pipeline/ViewerMorvanePipeline.h"
#include "streaming/runtime/RuntimeMorvaneBootstrapper.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {

namespace {

/// How long the start waits for the AR session, in seconds of application time.
constexpr double k_Timeout = 0.5;

} // namespace

Routine UIStateManager::Parts::StartRoutine() {
    // Without an AR session only the time counts. The limit is compared with application time, not
    // with the time since this routine began: started at 0.7 seconds, it goes on at once.
    const Condition arReady = [this] {
        return (hooks.arSession && hooks.arSession->IsReady()) || store.Time().now >= k_Timeout;
    };
    co_await arReady;
    co_await NextFrame{};
    if (hooks.arSession)
        hooks.arSession->Suspend();
    if (hooks.orbit)
        hooks.orbit->ResetCamera();
    ActivateARSession(false);
    co_await NextFrame{};

    // Another store may have become the current one during the waits; this one then publishes
    // nothing.
    if (&UIStateManager::current() != &store)
        co_return;
    store.ForceSendStateChangedEvent();
    store.ForceSendProjectStateChangedEvent();
    store.ForceSendARStateChangedEvent();
    store.ForceExternalToolChangedEvent();
    if (services.loginManager) {
        // The launch link comes after the stored login has been tried, so that its outcome cannot undo the link's.
        const Condition loginSettled = [this] {
            // Settled means that a login succeeded or failed, that no sign-in is under way, or
            // that the login manager has gone.
            return firstLoginOutcome || !services.loginManager || !services.loginManager->IsSigningIn();
        };
        co_await loginSettled;
        // Tested again, since the manager can disappear while the routine waits.
        if (services.loginManager)
            services.loginManager->onDeeplink(arguments.TrailingArg);
    }
}

void UIStateManager::Parts::ActivateARSession(bool isOn) {
    Log::Debug("ActivateARSession {}", isOn);
    if (hooks.arSession)
        hooks.arSession->SetSessionActive(isOn);
}

// Null stands for both a missing matchmaker and private mode, so callers need one test to leave
// collaboration out.
IMatchmakerManager* UIStateManager::Parts::Matchmaker() const {
    if (!hooks.matchmaker || session.sessionState.isInPrivateMode)
        return nullptr;
    return hooks.matchmaker.operator->();
}

void UIStateManager::Parts::ConnectMatchmaker() {
    IMatchmakerManager* matchmaker = Matchmaker();
    // The access token comes from the session's user, which is why OnUserLoggedIn sets the user
    // before it calls this.
    if (!matchmaker || !session.sessionState.user)
        return;
    // Remembers whose status is subscribed to. Reconnecting after a pause meets the same
    // matchmaker and keeps the subscription, while a different matchmaker gets a new one.
    if (lobbyStatusOf != matchmaker) {
        lobbyStatusOf = matchmaker;
        lobbyStatus = matchmaker->OnLobbyConnectionStatusChanged.Subscribe([this] { TryConsumeInteropRequest(); });
    }
    const bool localServer = hooks.collaboration && hooks.collaboration->connectToLocalServer();
    // A failed connection is only logged, so signing in continues without collaboration.
    try {
        matchmaker->Connect(session.sessionState.user->AccessToken, localServer);
    } catch (const std::exception& error) {
        Log::Error("Collaboration is not available: {}", error.what());
    }
}

void UIStateManager::Parts::JoinRoomOf(const RuntimeProject& opened) {
    IMatchmakerManager* matchmaker = Matchmaker();
    if (!matchmaker)
        return;
    try {
        matchmaker->JoinRoom(opened.serverProjectId());
    } catch (const std::logic_error& error) {
        // The matchmaker could not be reached at sign-in; the project works without its room.
        Log::Warning("Not joining the project's room: {}", error.what());
    }
}

// Works from the rooms in the session state, so it has to run after they were filled.
void UIStateManager::Parts::MonitorListedRooms() {
    IMatchmakerManager* matchmaker = Matchmaker();
    if (!matchmaker)
        return;
    std::vector<std::string> roomIds;
    for (const ProjectRoom& listed : session.sessionState.rooms)
        roomIds.push_back(listed.project->serverProjectId());
    matchmaker->MonitorRooms(roomIds);
}

void UIStateManager::Parts::OnUserLoggedIn(const QuarnUser& user) {
    // Releases StartRoutine, which may be waiting for this outcome before it hands over the launch
    // link.
    firstLoginOutcome = true;
    linkWaitsForNewUser = false;
    OnUserLogin(user);
    ActivateARSession(true);

    SessionState& state = session.sessionState;
    state.user = std::make_shared<const QuarnUser>(user);
    ConnectMatchmaker();
    std::vector<Color> palette;
    // Only red, green and blue are taken over; alpha is set to 1, so the UI colours are opaque.
    for (const Color& color : IMatchmakerManager::Palette())
        palette.push_back({color.r, color.g, color.b, 1});
    ui.colorPalette = std::move(palette);
    ClearStatus();
    ui.activeDialog = DialogType::LandingScreen;

    // Has to be set before the refresh below, because OnProjectsRefreshCompleted drops lists that
    // arrive in any other login state.
    state.loggedState = LoginState::LoggedIn;
    state.projectListState = ProjectListState::AwaitingUserData;
    state.userIdentity = UserIdentity::OutsideRoom(user.DisplayName);
    state.linkShareLoggedOut = false;

    if (useActorSystem) {
        PlayerStorage storage(services.projectServer->ProjectDataPath(), true, false);
        // The provider is built per user and shared with the factory; OnUserLoggedOut lets go of
        // it.
        actorProjectProvider = std::make_shared<AuthClient>(user, storage, *services.projectServer);
        services.pipelineFactory->SetUser(user, services.bootstrapper->Hook(), actorProjectProvider, storage);
    } else {
        services.pipeline->SetUser(user);
    }

    // Connected before the refresh, so that its result finds a handler. Both calls return early
    // when their events are already connected, so a second sign-in adds no duplicates.
    ConnectPipelineEvents();
    ConnectPipelineFactoryEvents();
    if (hooks.collaboration && !collaborationEventsConnected) {
        collaborationEventsConnected = true;
        hooks.collaboration->ConnectMultiplayerEvents();
    }

    services.pipelineFactory->RefreshProjects();
    ui.progressData = {.progressState = ProgressState::PendingIndeterminate};
    store.ForceSendStateChangedEvent();
    store.ForceSendSessionStateChangedEvent();
}

void UIStateManager::Parts::Logout() {
    CloseProject();
    // From here on an arriving project list is ignored, since the state is no longer LoggedIn.
    session.sessionState.loggedState = LoginState::LoggingOut;
    services.loginManager->Logout();
    session.sessionState.rooms = SharedList<ProjectRoom>::Empty();
    store.ForceSendSessionStateChangedEvent();
    ActivateARSession(false);
}

// Serves a sign-out as well as a failed sign-in, so a project may or may not be open, and there
// may have been no user at all.
void UIStateManager::Parts::OnUserLoggedOut() {
    firstLoginOutcome = true;
    CloseProject();
    ClearStatus();
    ui.activeDialog = DialogType::LoginScreen;
    // Help mode would cover the login screen, and its toggle is not there to end it.
    ui.dialogMode = DialogMode::Normal;
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();

    SessionState& state = session.sessionState;
    state.loggedState = LoginState::LoggedOut;
    state.projectListState = ProjectListState::AwaitingUser;
    state.user = nullptr;
    state.userIdentity = {};
    state.rooms = SharedList<ProjectRoom>::Empty();
    // A link meant for the next user outlives this sign-out; otherwise its token and viewer data
    // go with the old user.
    if (!linkWaitsForNewUser) {
        cachedLinkToken.clear();
        cachedOpenInViewerInfo.reset();
    }
    store.ForceSendSessionStateChangedEvent();

    if (IMatchmakerManager* matchmaker = Matchmaker()) {
        matchmaker->LeaveRoom();
        matchmaker->Disconnect();
    }
    OnUserLogout();
    if (useActorSystem) {
        // CloseProject shuts the runner down only when a project was open, so it is done here for
        // the other case too.
        if (services.bootstrapper)
            ActorRunner::Of(services.bootstrapper->Hook()).Shutdown();
        if (services.pipelineFactory)
            services.pipelineFactory->ClearUser();
        actorProjectProvider = nullptr;
    } else if (services.pipeline) {
        services.pipeline->ClearUser();
    }
}

void UIStateManager::Parts::OnAuthenticationFailed(const std::string& reason) {
    Log::Warning("Signing in failed: {}", reason);
    // Cleared first, so that OnUserLoggedOut also discards the cached link.
    linkWaitsForNewUser = false;
    OnUserLoggedOut();
}

void UIStateManager::Parts::OnProjectsRefreshCompleted(const std::vector<RuntimeProjectPtr>& projects) {
    // A list that was asked for by a user who has signed out since.
    if (session.sessionState.loggedState != LoginState::LoggedIn)
        return;
    ui.progressData.progressState = ProgressState::NoPendingRequest;
    store.ForceSendStateChangedEvent();

    SessionState& state = session.sessionState;
    std::vector<ProjectRoom> rooms;
    for (const RuntimeProjectPtr& listed : projects) {
        // Users already known to be in a room are carried over. A room with two users keeps both,
        // a newly listed project starts with none, and a project missing from the list loses its
        // room.
        const ProjectRoom* known = state.FindRoom(listed->serverProjectId());
        rooms.push_back({listed, known ? known->users : std::vector<UserIdentity>()});
    }
    state.rooms = std::move(rooms);
    state.projectListState = ProjectListState::Ready;
    store.ForceSendSessionStateChangedEvent();

    MonitorListedRooms();
    Log::Info("OnProjectsRefreshCompleted TryConsumeDeepLink");
    // A link may have been waiting for this list, as it can name a project that was not known
    // before.
    TryConsumeInteropRequest();
}

void UIStateManager::Parts::OnApplicationPause(bool isPaused) {
    if (hooks.collaboration)
        hooks.collaboration->OnApplicationPause(isPaused);
    IMatchmakerManager* matchmaker = Matchmaker();
    if (!matchmaker)
        return;
    // Pausing drops the connection. Resuming has to rebuild it in order: connect, monitor the
    // listed rooms, then rejoin the open project's room.
    if (isPaused) {
        matchmaker->Disconnect();
        return;
    }
    if (session.sessionState.loggedState != LoginState::LoggedIn)
        return;
    ConnectMatchmaker();
    MonitorListedRooms();
    if (project.HasOpenProject())
        JoinRoomOf(*project.activeProject);
}

} // namespace Quarn
