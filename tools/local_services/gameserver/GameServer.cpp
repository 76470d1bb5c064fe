/*
 * Runs a netcode server whose connecting players are authorised by a matchmaker, and polls it on a
 * thread of its own. Start brings the server up before announcing its port to the matchmaker, then
 * subscribes the player count and starts polling. Stop takes this apart in reverse, beginning with
 * the thread, because the thread uses the server.
 */
#include "local_services/gameserver/GameServer.h"

#include "collaboration/server/ServerClient.h"
#include "core/Task.h"
#include "engine/netcode/NetcodeServer.h"
#include "platform/Log.h"

namespace Quarn {

GameServer::GameServer(std::string uid, std::string matchmakerHost, int matchmakerPort, int port)
    : m_Uid(std::move(uid)),
      m_MatchmakerHost(std::move(matchmakerHost)),
      m_MatchmakerPort(matchmakerPort),
      m_Port(port) {}

GameServer::~GameServer() {
    Stop();
}

void GameServer::Start() {
    if (IsRunning())
        return;
    auto matchmaker =
        std::shared_ptr<IMatchmakerClient>(MatchmakerClientBuilder::CreateClient(m_MatchmakerHost, m_MatchmakerPort));
    // The payload is the player's session id; the matchmaker says whose it is.
    m_Server = std::make_unique<Netcode::NetcodeServer>(
        [weak = std::weak_ptr(matchmaker)](Netcode::ClientId, const Netcode::Bytes& payload,
                                           Netcode::NetcodeServer::Decision decide) {
            // The id is copied and then moved into the task, which therefore does not depend on
            // the lifetime of the payload.
            std::string sessionId(reinterpret_cast<const char*>(payload.data()), payload.size());
            RunTask([weak, sessionId = std::move(sessionId), decide = std::move(decide)] {
                // The weak pointer keeps a late task from prolonging the client's life. Once Stop
                // has released the client, the task finds none and decides with no authorisation.
                const auto client = weak.lock();
                try {
                    decide(client ? std::optional(client->AuthorizeClientConnection(sessionId)) : std::nullopt);
                } catch (const std::exception&) {
                    // The reason may quote the session id, which must stay out of the log.
                    Log::Warning("[Multiplayer] A connecting player was not authorised");
                    decide(std::nullopt);
                }
            });
        });
    m_Server->Start(m_Port);
    // The port is read back from the running server, so the matchmaker is told the one actually in
    // use.
    m_Port = m_Server->Port();
    matchmaker->Start(m_Uid, "127.0.0.1", m_Port);
    m_Matchmaker = std::move(matchmaker);
    // Cleared before the thread starts; still set from an earlier Stop, it would end the loop at
    // once.
    m_Stopping = false;
    m_Joined = m_Server->OnClientJoined.Subscribe([this] { ++m_Players; });
    m_Left = m_Server->OnClientLeft.Subscribe([this] { --m_Players; });
    m_Thread = std::thread([this] {
        while (!m_Stopping) {
            m_Server->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

void GameServer::Stop() {
    if (!IsRunning())
        return;
    // The loop looks at the flag once per round, so the join waits for at most the current poll
    // and its 2 ms sleep.
    m_Stopping = true;
    m_Thread.join();
    // The subscriptions are dropped while the server they belong to still exists. Departures are
    // no longer counted from here on, hence the explicit reset of the player count below.
    m_Joined = {};
    m_Left = {};
    m_Server.reset();
    m_Matchmaker.reset();
    m_Players = 0;
}

} // namespace Quarn
