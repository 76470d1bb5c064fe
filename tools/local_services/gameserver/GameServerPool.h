#pragma once

#include "local_services/gameserver/GameServer.h"

#include <memory>
#include <vector>

namespace Quarn {

class GrpcServer;

/// The game servers of the local services, registered with the matchmaker of the same services.
class GameServerPool {
public:
    GameServerPool(const GrpcServer& matchmaker, const std::vector<int>& ports);

    /// Starts those that are not running.
    void Start();
    void Stop();

    GameServer& operator[](size_t index) { return *m_Servers.at(index); }
    const GameServer& operator[](size_t index) const { return *m_Servers.at(index); }
    size_t size() const { return m_Servers.size(); }

private:
    const GrpcServer& m_Matchmaker;
    std::vector<int> m_Ports;
    std::vector<std::unique_ptr<GameServer>> m_Servers;
};

} // namespace Quarn
