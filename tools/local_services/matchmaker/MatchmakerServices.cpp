/*
 * Puts the matchmaker's rooms behind two gRPC services, one for players and one for game servers.
 * A player's JoinRoom stream keeps the session alive and reports the server's address; a game
 * server's Register stream does the same for its registration. The two meet in the shared
 * MatchmakerRooms: the address that a server registers reaches the players, and the session id
 * that a player brings to the server is checked by AuthorizeClientConnection. Handlers run inside
 * a GrpcGate callback and refuse a call by throwing a Refusal.
 */
#include "local_services/matchmaker/MatchmakerServices.h"

#include "local_services/common/GrpcGate.h"
#include "local_services/common/GrpcServer.h"
#include "local_services/matchmaker/MatchmakerRooms.h"
#include "local_services/matchmaker/VoiceTokens.h"

#include <Matchmaker/GameServerService.grpc.pb.h>
#include <Matchmaker/PlayerService.grpc.pb.h>
#include <google/protobuf/util/time_util.h>

#include <map>
#include <set>

namespace Quarn {
namespace {

namespace mm = Morvane::Multiplayer;
using namespace std::chrono_literals;

/// How often an open stream looks for changes it was not woken for, such as an expired registration.
constexpr auto k_StreamTick = 250ms;

// The message depends on who asks, because isself compares the player with the caller, so one
// message cannot be shared between streams. The time is passed as nanoseconds since the epoch:
// 1,500,000,000 becomes 1 second and 500,000,000 nanoseconds.
mm::ConnectedPlayer ToMessage(const RoomPlayer& player, const DemoUser& caller) {
    mm::ConnectedPlayer message;
    message.set_uid(player.uid);
    message.set_name(player.name);
    message.set_roomid(player.roomId);
    message.set_colorindex(player.colorIndex);
    *message.mutable_connected() = google::protobuf::util::TimeUtil::NanosecondsToTimestamp(
        std::chrono::duration_cast<std::chrono::nanoseconds>(player.connected.time_since_epoch()).count());
    message.set_tolvauserid(player.voiceId);
    message.set_isself(player.uid == caller.id);
    return message;
}

class PlayerService final : public mm::PlayerService::Service {
public:
    explicit PlayerService(const MatchmakerContext& context)
        : m_Context(context), m_Gate(context.accounts, context.calls) {}

    // Holds the call open for as long as the player is in the room. The first event gives the
    // session id, which the caller needs for LeaveRoom and the voice tokens; later events give the
    // address of the room's server.
    grpc::Status JoinRoom(grpc::ServerContext* context, const mm::JoinRoomRequest* request,
                          grpc::ServerWriter<mm::MultiplayerEvent>* writer) override {
        return m_Gate.ServeUser("JoinRoom", *context, *request, [&](const DemoUser& user) {
            // The length is counted in bytes: 256 are accepted, 257 are not.
            if (request->roomuid().empty() || request->roomuid().size() > 256)
                throw Refusal{grpc::INVALID_ARGUMENT, "A room id is needed"};
            const std::string sessionId = m_Context.rooms.Join(user, request->roomuid());
            mm::MultiplayerEvent identity;
            identity.mutable_identity()->set_playeruid(user.id);
            identity.mutable_identity()->set_sessionid(sessionId);
            std::optional<ServerAddress> sent;
            // Taken before the rooms are read, so a change that comes between the reading and Wait
            // makes Wait return at once instead of being slept through.
            uint64_t version = m_Context.rooms.Version();
            bool open = writer->Write(identity);
            // Three things end the stream: a failed write, a cancelled call, or a session that is
            // gone because LeaveRoom removed it. In the last case the Leave after the loop finds
            // nothing to do.
            while (open && !context->IsCancelled() && m_Context.rooms.PlayerOf(sessionId)) {
                // While no server is free there is no allocation and the loop just waits. An
                // address is sent when it differs from the last one sent, so waking up for other
                // rooms' changes writes nothing.
                if (const auto allocation = m_Context.rooms.AllocationOf(sessionId); allocation && allocation != sent) {
                    mm::MultiplayerEvent event;
                    event.mutable_serverallocation()->set_ip(allocation->ip);
                    event.mutable_serverallocation()->set_port(allocation->port);
                    open = writer->Write(event);
                    sent = allocation;
                }
                // Even when nothing woke it, the loop calls AllocationOf again after the tick, and
                // that call is what drops expired registrations.
                version = m_Context.rooms.Wait(version, k_StreamTick);
            }
            // The stream ending takes the player out of the room, as LeaveRoom would.
            m_Context.rooms.Leave(sessionId);
        });
    }

    grpc::Status LeaveRoom(grpc::ServerContext* context, const mm::LeaveRoomRequest* request,
                           google::protobuf::Empty*) override {
        return m_Gate.ServeUser("LeaveRoom", *context, *request, [&](const DemoUser& user) {
            const auto player = m_Context.rooms.PlayerOf(request->attendeeid());
            // Another user's session, or one that no longer exists, is left alone without an
            // error.
            if (player && player->uid == user.id)
                m_Context.rooms.Leave(request->attendeeid());
        });
    }

    grpc::Status MonitorRooms(grpc::ServerContext* context, const mm::MonitorRoomsRequest* request,
                              grpc::ServerWriter<mm::RoomMonitorEvent>* writer) override {
        return m_Gate.ServeUser("MonitorRooms", *context, *request, [&](const DemoUser& user) {
            // A set, so that a room named twice in the request is looked up once.
            const std::set<std::string> roomIds(request->roomids().begin(), request->roomids().end());
            // What the caller was last told. The key holds room and user, because the same user
            // may be in several of the watched rooms.
            std::map<std::pair<std::string, std::string>, RoomPlayer> known;
            uint64_t version = m_Context.rooms.Version();
            bool first = true;
            while (!context->IsCancelled()) {
                std::map<std::pair<std::string, std::string>, RoomPlayer> current;
                for (const std::string& roomId : roomIds) {
                    for (RoomPlayer& player : m_Context.rooms.PlayersIn(roomId))
                        current.emplace(std::pair(roomId, player.uid), std::move(player));
                }
                // The event carries only differences. If A and B were known and now B has another
                // colour and C is there, it lists B and C as connected and A as disconnected.
                mm::RoomMonitorEvent event;
                for (const auto& [key, player] : current) {
                    const auto before = known.find(key);
                    // The comparison covers all fields of RoomPlayer, so a new colour or a newer
                    // connection time announces the player again.
                    if (before == known.end() || before->second != player)
                        *event.add_connectedplayers() = ToMessage(player, user);
                }
                for (const auto& [key, player] : known) {
                    if (!current.contains(key))
                        event.add_disconnectedplayerids(player.uid);
                }
                // The first answer is a snapshot, even an empty one: it tells the caller that the stream is up.
                if (first || event.connectedplayers_size() > 0 || event.disconnectedplayerids_size() > 0) {
                    if (!writer->Write(event))
                        return;
                    first = false;
                }
                known = std::move(current);
                version = m_Context.rooms.Wait(version, k_StreamTick);
            }
        });
    }

    grpc::Status RequestTolvaLoginToken(grpc::ServerContext* context, const google::protobuf::Empty* request,
                                        mm::TolvaLoginTokenResponse* response) override {
        return m_Gate.ServeUser("RequestTolvaLoginToken", *context, *request, [&](const DemoUser& user) {
            // Must be built the same way as the voiceId in MatchmakerRooms::Join, since the join
            // and mute tokens name the participant by that field.
            const std::string participant = "voice-" + user.id;
            response->set_token(m_Context.voiceTokens.Issue({VoiceGrant::Action::Login, participant, "", false}));
            response->set_userid(participant);
            response->set_serveraddress(m_Context.voiceAddress());
        });
    }

    grpc::Status RequestTolvaJoinChannelToken(grpc::ServerContext* context,
                                              const mm::TolvaJoinChannelTokenRequest* request,
                                              mm::TolvaJoinChannelTokenResponse* response) override {
        return m_Gate.ServeUser("RequestTolvaJoinChannelToken", *context, *request, [&](const DemoUser& user) {
            // Comes first because it throws for a session that is not the caller's, before any
            // mute state is touched.
            const RoomPlayer player = SessionPlayer(request->actiontokenparams().sessionid(), user);
            // The rooms keep the same value that goes into the token, so that a later mute request
            // without a direction flips from there: after joining muted, the first flip gives an
            // Unmute token.
            m_Context.rooms.SetServerMuted(request->actiontokenparams().sessionid(), request->muted());
            response->set_token(m_Context.voiceTokens.Issue(
                {VoiceGrant::Action::Join, player.voiceId, player.roomId, request->muted()}));
            response->set_channelid(player.roomId);
        });
    }

    grpc::Status RequestTolvaMuteToken(grpc::ServerContext* context, const mm::TolvaMuteTokenRequest* request,
                                       mm::TolvaTokenResponse* response) override {
        return m_Gate.ServeUser("RequestTolvaMuteToken", *context, *request, [&](const DemoUser& user) {
            const std::string& sessionId = request->actiontokenparams().sessionid();
            const RoomPlayer player = SessionPlayer(sessionId, user);
            // A request that names its direction gets it, however many taps are still on their way; one that
            // does not flips the session's state.
            bool muted = true;
            if (request->has_muted()) {
                muted = request->muted();
                m_Context.rooms.SetServerMuted(sessionId, muted);
            } else {
                // The session can end between the check above and this call, as each takes the
                // lock separately. The fallback then gives a Mute token.
                muted = m_Context.rooms.ToggleServerMuted(sessionId).value_or(true);
            }
            response->set_token(m_Context.voiceTokens.Issue(
                {muted ? VoiceGrant::Action::Mute : VoiceGrant::Action::Unmute, player.voiceId, player.roomId}));
        });
    }

    grpc::Status HealthCheck(grpc::ServerContext* context, const google::protobuf::Empty* request,
                             mm::MultiplayerHealthCheckResponse* response) override {
        // Uses Serve and not ServeUser, so the handler needs no user.
        return m_Gate.Serve("HealthCheck", *context, *request, [&] { response->set_assemblyversion("local"); });
    }

private:
    // Gives a copy of the session's player, which stays valid if the session ends meanwhile. An
    // unknown session and another user's session get the same refusal, so the answer does not tell
    // whether the id exists.
    RoomPlayer SessionPlayer(const std::string& sessionId, const DemoUser& user) const {
        const auto player = m_Context.rooms.PlayerOf(sessionId);
        if (!player || player->uid != user.id)
            throw Refusal{grpc::PERMISSION_DENIED, "The session is not the caller's"};
        return *player;
    }

    // A copy of the context still leads to the same rooms: MatchmakerRooms holds a mutex and
    // cannot be copied, so the context can only refer to it. This is how both services see the
    // same sessions and servers.
    MatchmakerContext m_Context;
    GrpcGate m_Gate;
};

class GameServerService final : public mm::GameServerService::Service {
public:
    // The servers' own traffic is kept out of the calls that tests watch: it never stops.
    explicit GameServerService(const MatchmakerContext& context)
        : m_Context(context), m_Gate(context.accounts, m_Unwatched) {}

    // The registration lasts as long as this stream. Read blocks for the next message and gives
    // false once the server closes the stream or the connection breaks, and the registration is
    // then removed without waiting for it to expire.
    grpc::Status Register(grpc::ServerContext* context, grpc::ServerReader<mm::GameServerStreamRequest>* reader,
                          google::protobuf::Empty*) override {
        const google::protobuf::Empty nothing;
        return m_Gate.Serve("Register", *context, nothing, [&] {
            // Remembered from the registration, because a keep-alive is renewed with these values.
            // An empty uid means that nothing is registered yet.
            std::string uid;
            ServerAddress address;
            for (mm::GameServerStreamRequest request; reader->Read(&request);) {
                if (request.has_register_()) {
                    const auto& registration = request.register_();
                    // Ports 1 to 65535 pass; 0 and 65536 are refused.
                    if (registration.uid().empty() || registration.port() <= 0 || registration.port() > 65535)
                        throw Refusal{grpc::INVALID_ARGUMENT, "A registration needs an id and a port"};
                    uid = registration.uid();
                    address = {registration.ip(), registration.port()};
                    // A keep-alive that comes after the entry expired registers the server anew,
                    // without a room, so it is free for whichever room asks next.
                    m_Context.rooms.Register(uid, address);
                } else if (request.has_keepalive() && !uid.empty()) {
                    m_Context.rooms.Register(uid, address);
                }
            }
            if (!uid.empty())
                m_Context.rooms.Unregister(uid);
        });
    }

    // Asked by a game server about a player who connects to it. The session must belong to the
    // room that this very server is serving; the answer is the player's id.
    grpc::Status AuthorizeClientConnection(grpc::ServerContext* context,
                                           const mm::AuthorizeClientConnectionRequest* request,
                                           mm::AuthorizeClientConnectionResponse* response) override {
        return m_Gate.Serve("AuthorizeClientConnection", *context, *request, [&] {
            const auto player = m_Context.rooms.Authorize(request->sessionid(), request->serveruid());
            if (!player)
                throw Refusal{grpc::UNAUTHENTICATED, "Unknown session"};
            response->set_playeruid(*player);
        });
    }

    grpc::Status HealthCheck(grpc::ServerContext* context, const google::protobuf::Empty* request,
                             mm::MultiplayerHealthCheckResponse* response) override {
        return m_Gate.Serve("HealthCheck", *context, *request, [&] { response->set_assemblyversion("local"); });
    }

private:
    MatchmakerContext m_Context;
    // Declared before m_Gate, because members are initialised in the order of declaration and the
    // gate's constructor is given this monitor.
    CallMonitor m_Unwatched;
    GrpcGate m_Gate;
};

} // namespace

// Both services get the same context, and with it the same rooms; without that, players would
// never see the servers that register.
void AddMatchmakerServices(GrpcServer& server, const MatchmakerContext& context) {
    server.Add(std::make_shared<PlayerService>(context));
    server.Add(std::make_shared<GameServerService>(context));
}

} // namespace Quarn
