#pragma once

#include "core/Subscription.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Quarn {

class IMatchmakerClient;
namespace Netcode {
class NetcodeServer;
}

/// One game server: a netcode session on loopback that registers with the matchmaker and lets in only the players
/// whose session the matchmaker vouches for. It serves whichever room the matchmaker gives it.
class GameServer {
public:
    /// Port 0 takes a free one at the first start and keeps it for later starts.
    GameServer(std::string uid, std::string matchmakerHost, int matchmakerPort, int port = 0);
    ~GameServer();

    /// Throws std::runtime_error when the port is taken.
    void Start();
    /// As a server that goes down: the players lose their connection and the registration ends.
    void Stop();

    bool IsRunning() const { return m_Thread.joinable(); }
    const std::string& Uid() const { return m_Uid; }
    int Port() const { return m_Port; }
    /// How many players are connected now.
    int PlayerCount() const { return m_Players; }

private:
    const std::string m_Uid;
    const std::string m_MatchmakerHost;
    const int m_MatchmakerPort;
    int m_Port;
    std::shared_ptr<IMatchmakerClient> m_Matchmaker;
    std::unique_ptr<Netcode::NetcodeServer> m_Server;
    Subscription m_Joined;
    Subscription m_Left;
    std::atomic<bool> m_Stopping = false;
    std::atomic<int> m_Players = 0;
    std::thread m_Thread;
};

} // namespace Quarn
