/*
 * Owns at most one matchmaker client and passes its events and the results of credential requests
 * on to the main thread. `Connect` creates and wires the client, `Disconnect` destroys it, and the
 * room and credential methods use it in between. Events and results go through the work queue,
 * where a shared alive flag is checked before the manager is touched. Two cancellation sources
 * split the credential requests: `Disconnect` cancels those for login, `LeaveRoom` those for the
 * channel and for muting.
 */
#include "collaboration/matchmaker/MatchmakerManager.h"

#include "platform/Log.h"

namespace Quarn {

MatchmakerManager::MatchmakerManager(ClientFactory factory, std::shared_ptr<WorkQueue> mainThread)
    : m_Factory(std::move(factory)), m_MainThread(std::move(mainThread)) {}

// The flag falls first: what the client still raises while it closes is queued, but finds the flag
// down when the queue is drained. Destroy the manager on the thread that drains the queue, since
// the flag is a plain bool.
MatchmakerManager::~MatchmakerManager() {
    *m_Alive = false;
    Disconnect();
}

void MatchmakerManager::OnMainThread(std::function<void()> work) {
    // The queue may outlive the manager, so the entry holds the flag only weakly and carries its
    // own copy of the work.
    m_MainThread->Push([alive = std::weak_ptr(m_Alive), work = std::move(work)] {
        if (const auto isAlive = alive.lock(); isAlive && *isAlive)
            work();
    });
}

void MatchmakerManager::Connect(const std::string& accessToken, bool connectToLocalServer) {
    // A client is made only when there is none. A later call just hands over a fresh token, and
    // its `connectToLocalServer` has no effect until `Disconnect` has been called.
    if (!m_PlayerClient) {
        auto client = m_Factory(connectToLocalServer);
        // The handlers log on the thread that raises the event and capture its data by value,
        // because the queued part runs after the handler has returned.
        m_ClientEvents += client->OnNetcodeAllocation.Subscribe([this](const std::optional<NetcodeServerInfo>& info) {
            Log::Info("onServerEvent: {}:{}", info ? info->IP : "", info ? std::to_string(info->Port) : "");
            OnMainThread([this, info] { OnNetcodeAllocation.Raise(info); });
        });
        m_ClientEvents +=
            client->OnRoomIdentity.Subscribe([this] { OnMainThread([this] { OnRoomIdentity.Raise(); }); });
        m_ClientEvents += client->OnLobbyConnectionStatusChanged.Subscribe([this](const ConnectionStatusDetails& d) {
            Log::Info("onLobbyConnectionStatusChanged: {}, error: {}", ToString(d.Status), ErrorText(d.Error));
            OnMainThread([this, d] { OnLobbyConnectionStatusChanged.Raise(d); });
        });
        m_ClientEvents += client->OnRoomConnectionStatusChanged.Subscribe([this](const ConnectionStatusDetails& d) {
            Log::Info("onRoomConnectionStatusChanged: {}, error: {}", ToString(d.Status), ErrorText(d.Error));
            OnMainThread([this, d] { OnRoomConnectionStatusChanged.Raise(d); });
        });
        m_ClientEvents += client->OnPlayerListChanged.Subscribe([this](const PlayerListChangedEventArgs& args) {
            Log::Info("PlayerListChanged");
            // Every disconnection of a change comes before its connections.
            for (const PlayerInfo& player : args.DisconnectedPlayers) {
                Log::Info("[Multiplayer] Player disconnected:{} (playerId:{} colorIndex:{} roomId:{})", player.Name,
                          player.Id, player.ColorIndex, player.RoomId);
                OnMainThread([this, player] { OnPlayerDisconnected.Raise(player); });
            }
            for (const PlayerInfo& player : args.ConnectedPlayers) {
                Log::Info("[Multiplayer] Player connected:{} (playerId:{} colorIndex:{} roomId:{})", player.Name,
                          player.Id, player.ColorIndex, player.RoomId);
                OnMainThread([this, player] { OnPlayerConnected.Raise(player); });
            }
        });
        m_PlayerClient = std::move(client);
    }
    m_PlayerClient->SetAccessToken(accessToken);
}

void MatchmakerManager::Disconnect() {
    m_ChatLoginTokenCancellation.Cancel();
    // A cancelled source stays cancelled, so login requests after the next `Connect` need a new
    // one.
    m_ChatLoginTokenCancellation = CancellationSource();
    // The client's last events come while it closes its streams, so the subscriptions go after it.
    m_PlayerClient.reset();
    m_ClientEvents.Clear();
}

void MatchmakerManager::JoinRoom(const std::string& roomId) {
    if (!m_PlayerClient) {
        Log::Warning("[Multiplayer] Not joining room {}: there is no matchmaker", roomId);
        return;
    }
    Log::Info("Connecting: {}", roomId);
    m_PlayerClient->JoinRoom(roomId);
}

void MatchmakerManager::LeaveRoom() {
    // Channel and mute requests act for the room's session, so they are cancelled before the room
    // is left.
    m_ChatActionTokenCancellation.Cancel();
    m_ChatActionTokenCancellation = CancellationSource();
    if (m_PlayerClient)
        m_PlayerClient->LeaveRoom();
}

void MatchmakerManager::MonitorRooms(const std::vector<std::string>& roomIds) {
    if (m_PlayerClient)
        m_PlayerClient->MonitorRooms(roomIds);
}

bool MatchmakerManager::IsLobbyConnecting() const {
    return m_PlayerClient && m_PlayerClient->IsLobbyConnecting();
}

// Hands the finished task to the callback from the queue, whether it succeeded or failed, so the
// callback has to look at the outcome itself. If the manager is gone by then, the callback is
// dropped without a call.
template <class T>
void MatchmakerManager::Complete(Task<T> task, std::function<void(const Task<T>&)> callback) {
    // The task ends on a pool thread, perhaps while the manager goes: only the main thread looks at the manager.
    task.OnDone([mainThread = m_MainThread, alive = std::weak_ptr(m_Alive), task, callback = std::move(callback)] {
        mainThread->Push([alive, task, callback] {
            if (const auto isAlive = alive.lock(); isAlive && *isAlive)
                callback(task);
        });
    });
}

// Without a client the caller still gets its answer through the callback, as a failed task, rather
// than an exception from this call.
void MatchmakerManager::RequestLoginCredentialsAsync(std::function<void(const Task<VoiceLoginCredentials>&)> callback) {
    if (!m_PlayerClient)
        return Complete(FailedTask<VoiceLoginCredentials>(
                            std::make_exception_ptr(std::logic_error("Connect() must be called first"))),
                        std::move(callback));
    Complete(m_PlayerClient->RequestVoiceLoginCredentialsAsync(m_ChatLoginTokenCancellation.Token()),
             std::move(callback));
}

void MatchmakerManager::RequestChannelCredentialsAsync(
    bool joinMuted, std::function<void(const Task<VoiceChannelCredentials>&)> callback) {
    if (!m_PlayerClient)
        return Complete(FailedTask<VoiceChannelCredentials>(
                            std::make_exception_ptr(std::logic_error("Connect() must be called first"))),
                        std::move(callback));
    Complete(m_PlayerClient->RequestVoiceChannelCredentialsAsync(joinMuted, m_ChatActionTokenCancellation.Token()),
             std::move(callback));
}

void MatchmakerManager::RequestMuteUnmuteSelfCredentialsAsync(
    bool muted, std::function<void(const Task<VoiceCredentials>&)> callback) {
    if (!m_PlayerClient)
        return Complete(
            FailedTask<VoiceCredentials>(std::make_exception_ptr(std::logic_error("Connect() must be called first"))),
            std::move(callback));
    Complete(m_PlayerClient->RequestMuteSelfCredentialsAsync(muted, m_ChatActionTokenCancellation.Token()),
             std::move(callback));
}

} // namespace Quarn
