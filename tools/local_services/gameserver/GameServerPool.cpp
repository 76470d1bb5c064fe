/*
 * Creates the game servers at the first start, one for each listed port, and from then on starts
 * and stops those same objects together.
 */
#include "local_services/gameserver/GameServerPool.h"

#include "local_services/common/GrpcServer.h"

namespace Quarn {

GameServerPool::GameServerPool(const GrpcServer& matchmaker, const std::vector<int>& ports)
    : m_Matchmaker(matchmaker), m_Ports(ports) {}

void GameServerPool::Start() {
    // The matchmaker's port is known only once it has started.
    if (m_Servers.empty()) {
        for (size_t i = 0; i < m_Ports.size(); ++i) {
            // Ports {0, 9000} give game-server-1 on a free port and game-server-2 on port 9000.
            m_Servers.push_back(std::make_unique<GameServer>("game-server-" + std::to_string(i + 1), "127.0.0.1",
                                                             m_Matchmaker.Port(), m_Ports[i]));
        }
    }
    for (auto& server : m_Servers)
        server->Start();
}

void GameServerPool::Stop() {
    for (auto& server : m_Servers)
        server->Stop();
}

} // namespace Quarn
