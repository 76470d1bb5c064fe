/*
 * Talks to the matchmaker over gRPC: two long-lived server streams, one for who is in the watched
 * rooms and one for the joined room, and short calls for voice credentials. Each stream is read on
 * its own thread by a `StreamReader`, which reports the connection status and reopens after
 * passing failures; the credential calls run as tasks. They share one `Shared` block, which holds
 * the token, the room's identity and the player list under a mutex. Closing a stream joins its
 * thread, so an event handler must not close the stream that raised the event.
 */
#include "collaboration/matchmaker/MatchmakerPlayerClient.h"

#include "core/Uri.h"
#include "platform/DeploymentSettings.h"
#include "platform/Log.h"
#include "syncmodel/remote/CloudConfiguration.h"
#include "syncmodel/remote/RetryPolicy.h"
#include "syncmodel/remote/RpcException.h"

#include <Matchmaker/PlayerService.grpc.pb.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/time_util.h>
#include <grpcpp/grpcpp.h>

#include <atomic>
#include <thread>

namespace Quarn {
namespace {

namespace mm = Morvane::Multiplayer;
using namespace std::chrono_literals;

std::string JsonOf(const google::protobuf::Message& message) {
    std::string json;
    (void)google::protobuf::util::MessageToJsonString(message, &json);
    return json;
}

PlayerInfo ToPlayerInfo(const mm::ConnectedPlayer& player) {
    // A player without a connection time counts as connected since the earliest time.
    DateTime connected = DateTime::Min();
    if (player.has_connected()) {
        connected = DateTime::FromUnix(player.connected().seconds(), player.connected().nanos());
    }
    return {.Id = player.uid(),
            .RoomId = player.roomid(),
            .Name = player.name(),
            .ColorIndex = player.colorindex(),
            .Connected = connected,
            .IsSelf = player.isself(),
            .VoiceChatId = player.tolvauserid()};
}

// Raises only on a change, so a reader can call it for each item: ten items in a row give one
// Connected.
void Report(ConcurrentEvent<ConnectionStatusDetails>& event, MultiplayerConnectionStatus& current,
            MultiplayerConnectionStatus status, std::exception_ptr error = {}) {
    if (status == current)
        return;
    current = status;
    event.Raise({status, std::move(error)});
}

} // namespace

// State shared by the client, its reader threads and the credential tasks, which hold it by shared
// pointer, so a task can outlast the client. The channel, stub and retry policy are set in the
// client's constructor and only read afterwards; the mutex guards the other plain fields, and
// `lobbyConnecting` is atomic so that it needs no lock.
struct MatchmakerPlayerClient::Shared {
    ChannelPtr channel;
    std::shared_ptr<mm::PlayerService::Stub> stub;
    RetryPolicy::RetryDelayBuilder retryPolicy;

    mutable std::mutex mutex;
    std::string accessToken;
    std::optional<mm::IdentityEvent> identity;
    std::optional<NetcodeServerInfo> netcodeServer;
    std::vector<PlayerInfo> connectedPlayers;
    std::optional<mm::ServerAllocationEvent> pendingAllocation;
    std::atomic<bool> lobbyConnecting = false;

    // The header is filled in from the current token, so a new token counts for later calls,
    // including a stream that is opened again. The invoker keeps a plain pointer: the caller must
    // hold `Shared` while using it.
    CallInvoker Invoker() {
        return CallInvoker("", [this](CallMetadata& headers, const CancellationToken&) {
            std::lock_guard lock(mutex);
            GrpcUtils::AddAuthorizationHeader(headers, accessToken);
        });
    }

    std::string SessionId() const {
        std::lock_guard lock(mutex);
        if (!identity || identity->sessionid().empty())
            throw std::logic_error("Must be inside a room");
        return identity->sessionid();
    }
};

/// Reads one server stream on a thread of its own, until it ends or is disposed. A stream that fails for a reason
/// that may pass, such as a matchmaker that restarts, is opened again after a wait that doubles with each failure.
class MatchmakerPlayerClient::StreamReader {
public:
    /// Reads the stream that `read` opens; `read` calls `connected` before handling each item.
    using Read = std::function<void(RpcCall& call, const std::function<void()>& connected)>;

    /// `onEnded` runs after Disconnected was reported, each time the stream ends.
    StreamReader(std::shared_ptr<Shared> shared, ConcurrentEvent<ConnectionStatusDetails>& status, Read read,
                 std::function<void()> onCleanDisconnection, std::function<void()> onEnded = {})
        : m_Shared(std::move(shared)),
          m_Status(status),
          m_Read(std::move(read)),
          m_OnCleanDisconnection(std::move(onCleanDisconnection)),
          m_OnEnded(std::move(onEnded)) {}

    // The thread uses the members below, so it must be joined before they go; destroying a
    // joinable std::thread would also end the program.
    ~StreamReader() { Dispose(); }

    void Start() {
        // A thread that has finished stays joinable until it is joined, so a second `Start` does
        // not revive a reader whose stream has ended.
        if (m_Thread.joinable())
            return;
        m_Thread = std::thread([this] { Run(); });
    }

    void Dispose() {
        // Cancellation comes first, to end a wait or a pending read; without it the join could
        // last as long as the stream.
        m_Cancellation.Cancel();
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    static bool MayPass(const std::exception& error) {
        const auto* rpc = dynamic_cast<const RpcException*>(&error);
        // An error that is no RPC error, such as one thrown while an item is handled, ends the
        // reader.
        if (!rpc)
            return false;
        switch (rpc->StatusCode()) {
        // The same request would most likely be refused again for these codes. Others, such as
        // UNAVAILABLE, count as passing.
        case grpc::UNAUTHENTICATED:
        case grpc::PERMISSION_DENIED:
        case grpc::INVALID_ARGUMENT:
        case grpc::NOT_FOUND:
        case grpc::FAILED_PRECONDITION:
        case grpc::UNIMPLEMENTED:
            return false;
        default:
            return true;
        }
    }

    void Run() {
        MultiplayerConnectionStatus status = MultiplayerConnectionStatus::Disconnected;
        int failures = 0;
        bool reopen = true;
        while (reopen && !m_Cancellation.IsCancelled()) {
            reopen = false;
            std::exception_ptr failure;
            try {
                RpcCall call = m_Shared->Invoker().CreateCall(m_Cancellation.Token());
                // A stream opened again stays Disconnected until it answers, and waits for the channel to connect
                // rather than failing at once while the channel waits between its own attempts.
                if (failures == 0)
                    Report(m_Status, status, MultiplayerConnectionStatus::Connecting);
                else
                    call.Context()->set_wait_for_ready(true);
                m_Read(call, [&] {
                    // The first item after a reopening starts the count afresh, so the next
                    // failure waits one second again.
                    failures = 0;
                    Report(m_Status, status, MultiplayerConnectionStatus::Connected);
                });
                Log::Info("[Multiplayer] Player client stream exited cleanly");
            } catch (const CancelledError&) {
                // Runs only for a cancellation, not when the server ends the stream; the room
                // stream uses it to tell the server that the user leaves.
                if (m_OnCleanDisconnection)
                    m_OnCleanDisconnection();
                Log::Info("[Multiplayer] Player client stream exited cleanly");
            } catch (const std::exception& error) {
                Log::Error("[Multiplayer] Player client stream exited with error: {}", error.what());
                failure = std::current_exception();
                reopen = MayPass(error);
            }
            // Disconnected goes out before the wait, with the failure if there was one, so
            // listeners learn at once that the stream is down. Reopenings that fail before an item
            // arrives find the status already Disconnected and report nothing.
            if (status != MultiplayerConnectionStatus::Disconnected) {
                status = MultiplayerConnectionStatus::Disconnected;
                m_Status.Raise({status, failure});
                if (m_OnEnded)
                    m_OnEnded();
            } else if (!reopen && failures == 0 && m_OnEnded) {
                // Reached when the first call could not even be created, so Connecting was never
                // reported: the cleanup still has to run. After a failed reopening it has already
                // run.
                m_OnEnded();
            }
            if (!reopen)
                break;
            // With `failures` at 0, 1, 2, 3 and 4 the wait is 1, 2, 4, 8 and 16 s; from 5 on the
            // shift gives 32 s, which is cut to 30. Holding the exponent at 5 also keeps the shift
            // from overflowing.
            const auto wait = std::min(k_LongestReopenWait, k_FirstReopenWait * (1 << std::min(failures, 5)));
            ++failures;
            Log::Info("[Multiplayer] Opening the stream again in {} s", wait.count());
            try {
                m_Cancellation.Token().Sleep(wait);
            } catch (const CancelledError&) {
                break;
            }
        }
    }

    static constexpr std::chrono::seconds k_FirstReopenWait{1};
    static constexpr std::chrono::seconds k_LongestReopenWait{30};

    std::shared_ptr<Shared> m_Shared;
    ConcurrentEvent<ConnectionStatusDetails>& m_Status;
    Read m_Read;
    std::function<void()> m_OnCleanDisconnection;
    std::function<void()> m_OnEnded;
    CancellationSource m_Cancellation;
    std::thread m_Thread;
};

MatchmakerPlayerClient::MatchmakerPlayerClient(const std::string& endpoint) : m_Shared(std::make_shared<Shared>()) {
    const auto uri = Uri::Parse(endpoint);
    if (!uri)
        throw std::invalid_argument("Invalid URL provided");
    Log::Info("Connecting to matchmaker: {}", endpoint);
    ChannelOptions options = GrpcUtils::BuildClientKeepAliveOptions(5s, 10s);
    // A matchmaker that is back is found within the longest wait of the streams.
    options.push_back({GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, 30'000});
    m_Shared->channel = GrpcUtils::CreateChannel(*uri, options);
    m_Shared->stub = mm::PlayerService::NewStub(m_Shared->channel);
    m_Shared->retryPolicy = RetryPolicy::ExponentialBackoffWithJitter(1s, 1min, 5min, 50ms, 1s);
}

// Both readers are joined here, while the events and members that their handlers use through
// `this` still exist.
MatchmakerPlayerClient::~MatchmakerPlayerClient() {
    m_LobbyConnection.reset();
    LeaveRoomInternal();
}

void MatchmakerPlayerClient::SetAccessToken(std::string token) {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->accessToken = std::move(token);
}

std::string MatchmakerPlayerClient::AccessToken() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->accessToken;
}

bool MatchmakerPlayerClient::IsLobbyConnecting() const {
    return m_Shared->lobbyConnecting;
}

std::optional<std::string> MatchmakerPlayerClient::CurrentRoomId() const {
    return m_CurrentRoomId;
}

void MatchmakerPlayerClient::MonitorRooms(const std::vector<std::string>& roomIds) {
    m_ClientMonitoredRoomIds = {roomIds.begin(), roomIds.end()};
    RefreshMonitoredRooms();
}

void MatchmakerPlayerClient::RefreshMonitoredRooms() {
    // The joined room is watched even if the caller did not ask for it.
    std::set<std::string> wanted = m_ClientMonitoredRoomIds;
    if (m_CurrentRoomId)
        wanted.insert(*m_CurrentRoomId);
    // An unchanged set keeps the stream: with A and B watched, joining A changes nothing. A
    // different set needs a new stream, as the rooms are fixed in its request.
    if (wanted == m_AllMonitoredRoomIds)
        return;
    // The old reader is joined before the new one starts, and its end empties the player list, so
    // the two do not write the list at the same time.
    m_LobbyConnection.reset();
    m_AllMonitoredRoomIds = wanted;

    // Turns an event into the full list of players. The first event of a stream is taken as the
    // whole list; later ones name only changes, so known players that are not mentioned are
    // carried over. With A, B and C known, an event with B connected and C disconnected gives B
    // and A, and the diff finds C gone.
    const auto onEvent = [this](const mm::RoomMonitorEvent& event, bool isFirst) {
        std::vector<PlayerInfo> current;
        for (const auto& player : event.connectedplayers())
            current.push_back(ToPlayerInfo(player));
        std::unique_lock lock(m_Shared->mutex);
        if (!isFirst) {
            std::set<std::string> mentioned;
            for (const auto& player : current)
                mentioned.insert(player.Id);
            mentioned.insert(event.disconnectedplayerids().begin(), event.disconnectedplayerids().end());
            for (const PlayerInfo& known : m_Shared->connectedPlayers) {
                if (!mentioned.contains(known.Id))
                    current.push_back(known);
            }
        }
        auto diff = ComputeDiff(m_Shared->connectedPlayers, current, [](const PlayerInfo& p) { return p.Id; });
        m_Shared->connectedPlayers = diff.UpdatedCollection;
        // The event is raised without the lock, since a handler that calls back into the client
        // may need the same mutex, which cannot be locked twice by one thread.
        lock.unlock();
        if (diff.HasChanged())
            OnPlayerListChanged.Raise(PlayerListChangedEventArgs(diff));
    };
    // An empty event taken as a first one makes the list empty, so everyone still known is
    // reported as disconnected.
    const auto clear = [onEvent, shared = m_Shared] {
        shared->lobbyConnecting = false;
        onEvent({}, true);
    };

    // No reader runs for an empty set, so the status and the empty list are reported from here.
    if (wanted.empty()) {
        OnLobbyConnectionStatusChanged.Raise({MultiplayerConnectionStatus::Disconnected, {}});
        clear();
        return;
    }
    mm::MonitorRoomsRequest request;
    for (const std::string& id : wanted)
        request.add_roomids(id);
    m_LobbyConnection = std::make_unique<StreamReader>(
        m_Shared, OnLobbyConnectionStatusChanged,
        [shared = m_Shared, request, onEvent](RpcCall& call, const std::function<void()>& connected) {
            const auto reader = shared->stub->MonitorRooms(call.Context(), request);
            // Starts anew with each opening: the first event of a reopened stream is again taken
            // as the full list.
            bool isFirst = true;
            for (mm::RoomMonitorEvent event; reader->Read(&event);) {
                // Lowered before Connected is reported, so a listener that asks at that moment no
                // longer sees the lobby as connecting.
                shared->lobbyConnecting = false;
                connected();
                Log::Info("[Multiplayer] PlayerListMonitor stream event: {}", JsonOf(event));
                onEvent(event, std::exchange(isFirst, false));
            }
            call.Finish(reader->Finish());
        },
        // The end of the stream takes every participant out of the list.
        std::function<void()>{}, clear);
    // Set before the thread starts; the other way round, a fast first event could lower the flag
    // first and leave it raised afterwards.
    m_Shared->lobbyConnecting = true;
    m_LobbyConnection->Start();
}

void MatchmakerPlayerClient::JoinRoom(const std::string& roomId) {
    if (m_CurrentRoomId == roomId)
        return;
    LeaveRoomInternal();
    m_CurrentRoomId = roomId;
    mm::JoinRoomRequest request;
    request.set_roomuid(roomId);
    // The read and the leave callback both run on the reader's thread, so this copy of the session
    // id needs no lock. It also stays available when the shared identity is reset.
    auto sessionId = std::make_shared<std::string>();
    // The game server is raised once both identity and allocation are known, in whichever order
    // they come. Allocation first: it is parked in `pendingAllocation`, and the identity event
    // takes it out and completes it. Identity first: that event returns early, and the allocation
    // completes as soon as it arrives.
    const auto onEvent = [this](const mm::MultiplayerEvent& event) {
        std::unique_lock lock(m_Shared->mutex);
        if (event.has_identity()) {
            m_Shared->identity = event.identity();
            lock.unlock();
            OnRoomIdentity.Raise();
            lock.lock();
            // An allocation that came first waits for the identity that names its session.
            if (!m_Shared->pendingAllocation)
                return;
        }
        const auto allocation = event.has_serverallocation() ? std::optional(event.serverallocation())
                                                             : std::exchange(m_Shared->pendingAllocation, std::nullopt);
        if (!allocation)
            return;
        if (!m_Shared->identity) {
            m_Shared->pendingAllocation = allocation;
            return;
        }
        NetcodeServerInfo info{m_Shared->identity->sessionid(), allocation->ip(), allocation->port()};
        // A repeated allocation is not raised again. The session id is part of the comparison, so
        // the same address under a new session is.
        if (m_Shared->netcodeServer == info)
            return;
        m_Shared->netcodeServer = info;
        lock.unlock();
        OnNetcodeAllocation.Raise(info);
    };
    m_CurrentRoomConnection = std::make_unique<StreamReader>(
        m_Shared, OnRoomConnectionStatusChanged,
        [shared = m_Shared, request, sessionId, onEvent](RpcCall& call, const std::function<void()>& connected) {
            Log::Info("[Multiplayer] Requesting netcode server");
            const auto reader = shared->stub->JoinRoom(call.Context(), request);
            for (mm::MultiplayerEvent event; reader->Read(&event);) {
                connected();
                mm::MultiplayerEvent shown = event;
                // The session id is the key to the game server: it stays out of the log.
                if (shown.has_identity()) {
                    *sessionId = event.identity().sessionid();
                    shown.mutable_identity()->set_sessionid("<redacted>");
                }
                Log::Info("[Multiplayer] RoomConnection stream event: {}", JsonOf(shown));
                onEvent(event);
            }
            call.Finish(reader->Finish());
        },
        [shared = m_Shared, sessionId] {
            if (sessionId->empty())
                return;
            mm::LeaveRoomRequest leave;
            leave.set_attendeeid(*sessionId);
            try {
                // The reader's own token is cancelled by now, so this call takes an empty one, and
                // the deadline limits how long `Dispose` waits for it.
                RpcCall call = shared->Invoker().CreateCall({});
                call.Context()->set_deadline(std::chrono::system_clock::now() + k_LeaveDeadline);
                call.Unary(*shared->stub, &mm::PlayerService::Stub::LeaveRoom, leave);
            } catch (const std::exception& error) {
                Log::Warning("[Multiplayer] Leaving the room failed: {}", error.what());
            }
        },
        // A room stream opened again brings a new identity; until then there is no session to act for.
        [shared = m_Shared] {
            std::lock_guard lock(shared->mutex);
            shared->identity.reset();
            shared->pendingAllocation.reset();
        });
    // One refresh covers leaving and joining: moving from A to B, with no other room watched,
    // changes the set once from A to B instead of passing through an empty one.
    RefreshMonitoredRooms();
    m_CurrentRoomConnection->Start();
}

void MatchmakerPlayerClient::LeaveRoom() {
    LeaveRoomInternal();
    RefreshMonitoredRooms();
}

void MatchmakerPlayerClient::LeaveRoomInternal() {
    if (!m_CurrentRoomConnection)
        return;
    // The reader is joined before the lock is taken: its last callbacks take the same mutex, and
    // joining under the lock would deadlock.
    m_CurrentRoomConnection.reset();
    m_CurrentRoomId.reset();
    {
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->netcodeServer.reset();
        m_Shared->identity.reset();
        m_Shared->pendingAllocation.reset();
    }
    OnNetcodeAllocation.Raise(std::nullopt);
}

Task<VoiceLoginCredentials> MatchmakerPlayerClient::RequestVoiceLoginCredentialsAsync(const CancellationToken& token) {
    return RunTask([shared = m_Shared, token] {
        // Each attempt creates its call anew, so a retry picks up an access token that was set in
        // the meantime.
        const auto reply = GrpcUtils::Execute(
            shared->retryPolicy,
            [&] {
                return shared->Invoker().CreateCall(token).Unary(
                    *shared->stub, &mm::PlayerService::Stub::RequestTolvaLoginToken, google::protobuf::Empty());
            },
            {}, token);
        VoiceLoginCredentials credentials;
        credentials.AccessToken = reply.token();
        credentials.AccountId = reply.userid();
        credentials.ServerAddress = reply.serveraddress();
        return credentials;
    });
}

Task<VoiceChannelCredentials>
MatchmakerPlayerClient::RequestVoiceChannelCredentialsAsync(bool joinMuted, const CancellationToken& token) {
    // The session id is taken before the task starts, so the request stays with the room of this
    // moment even if the user moves on. Outside a room the caller gets a failed task, not an
    // exception.
    std::string sessionId;
    try {
        sessionId = m_Shared->SessionId();
    } catch (...) {
        return FailedTask<VoiceChannelCredentials>(std::current_exception());
    }
    return RunTask([shared = m_Shared, token, joinMuted, sessionId] {
        mm::TolvaJoinChannelTokenRequest request;
        request.mutable_actiontokenparams()->set_sessionid(sessionId);
        request.set_muted(joinMuted);
        const auto reply = GrpcUtils::Execute(
            shared->retryPolicy,
            [&] {
                return shared->Invoker().CreateCall(token).Unary(
                    *shared->stub, &mm::PlayerService::Stub::RequestTolvaJoinChannelToken, request);
            },
            {}, token);
        VoiceChannelCredentials credentials;
        credentials.AccessToken = reply.token();
        credentials.ChannelId = reply.channelid();
        return credentials;
    });
}

Task<VoiceCredentials> MatchmakerPlayerClient::RequestMuteSelfCredentialsAsync(bool muted,
                                                                               const CancellationToken& token) {
    // As for the channel token, being outside a room fails the task at once and sends nothing.
    std::string sessionId;
    try {
        sessionId = m_Shared->SessionId();
    } catch (...) {
        return FailedTask<VoiceCredentials>(std::current_exception());
    }
    return RunTask([shared = m_Shared, token, sessionId, muted] {
        mm::TolvaMuteTokenRequest request;
        request.mutable_actiontokenparams()->set_sessionid(sessionId);
        request.set_muted(muted);
        const auto reply = GrpcUtils::Execute(
            shared->retryPolicy,
            [&] {
                return shared->Invoker().CreateCall(token).Unary(
                    *shared->stub, &mm::PlayerService::Stub::RequestTolvaMuteToken, request);
            },
            {}, token);
        return VoiceCredentials{reply.token()};
    });
}

std::string PlayerClientBuilder::GetMatchmakerEndpoint(const DeploymentSettings& settings,
                                                       RegionUtils::Provider provider, CloudEnvironment environment) {
    // Here the whole address comes from the system environment, so the subdomain and port settings
    // play no part. A missing or unparsable address throws before a client is built.
    if (environment == CloudEnvironment::Other) {
        const auto address = CloudConfiguration::GetEnvFromSystemEnv();
        const auto uri = address ? Uri::Parse(*address) : std::nullopt;
        if (!uri)
            throw std::invalid_argument("Invalid URL provided");
        return *address;
    }
    return CloudConfiguration::GetServiceAddress(settings, provider, environment, settings.cloud.matchmakerSubdomain,
                                                 settings.local.matchmakerPort, "matchmaker");
}

std::unique_ptr<MatchmakerPlayerClient> PlayerClientBuilder::CreateClient(const DeploymentSettings& settings,
                                                                          RegionUtils::Provider provider,
                                                                          CloudEnvironment environment) {
    Log::Info("PlayerClient(provider:{} cloudEnv:{}", ToString(provider), ToString(environment));
    return std::make_unique<MatchmakerPlayerClient>(GetMatchmakerEndpoint(settings, provider, environment));
}

} // namespace Quarn
