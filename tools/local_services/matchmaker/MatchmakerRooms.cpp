/*
 * Keeps sessions, registered servers and chosen colours in maps behind one mutex, and counts
 * changes so that streams can sleep until the next one. Join makes a session, AllocationOf ties a
 * free server to its room when first asked, Authorize checks that tie, and Leave undoes it with
 * the room's last session. ExpireServers, ServerOf and Changed take no lock themselves and must be
 * called with the mutex held; the public methods lock it, so they must not call each other.
 */
#include "local_services/matchmaker/MatchmakerRooms.h"

#include "core/Crypto.h"
#include "local_services/common/Accounts.h"

#include <algorithm>
#include <set>

namespace Quarn {

std::string MatchmakerRooms::Join(const DemoUser& user, const std::string& roomId) {
    std::lock_guard lock(m_Mutex);
    int color = 0;
    if (const auto chosen = m_ChosenColors.find(user.id); chosen != m_ChosenColors.end()) {
        color = chosen->second;
    } else {
        // Only other users' colours count as taken, so a user's own earlier session does not block
        // a colour. With 0 and 2 taken, the search below stops at 1.
        std::set<int> taken;
        for (const auto& [id, session] : m_Sessions) {
            if (session.player.roomId == roomId && session.player.uid != user.id)
                taken.insert(session.player.colorIndex);
        }
        while (taken.contains(color))
            ++color;
    }
    std::string sessionId = RandomUuid();
    m_Sessions[sessionId] = {
        .player = {user.id, user.name, roomId, color, std::chrono::system_clock::now(), "voice-" + user.id}};
    Changed();
    return sessionId;
}

void MatchmakerRooms::Leave(const std::string& sessionId) {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Sessions.find(sessionId);
    // An unknown id changes nothing and wakes nobody, so a session may be left twice: by LeaveRoom
    // and again when its stream ends.
    if (it == m_Sessions.end())
        return;
    // Copied, because erasing the session destroys the string that the iterator leads to.
    const std::string roomId = it->second.player.roomId;
    m_Sessions.erase(it);
    // The last one out gives the room's server back to the pool; a room that waits for one is woken by the change.
    const bool empty =
        std::ranges::none_of(m_Sessions, [&](const auto& s) { return s.second.player.roomId == roomId; });
    if (empty) {
        for (auto& [uid, server] : m_Servers) {
            if (server.roomId == roomId)
                server.roomId.reset();
        }
    }
    Changed();
}

std::optional<RoomPlayer> MatchmakerRooms::PlayerOf(const std::string& sessionId) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Sessions.find(sessionId);
    return it == m_Sessions.end() ? std::nullopt : std::optional(it->second.player);
}

std::vector<RoomPlayer> MatchmakerRooms::PlayersIn(const std::string& roomId) const {
    std::lock_guard lock(m_Mutex);
    // Keyed by user, so that several sessions of one user give one player: emplace keeps the first
    // it meets. The result is ordered by user id.
    std::map<std::string, RoomPlayer> byUser;
    for (const auto& [id, session] : m_Sessions) {
        if (session.player.roomId == roomId)
            byUser.emplace(session.player.uid, session.player);
    }
    std::vector<RoomPlayer> players;
    for (auto& [uid, player] : byUser)
        players.push_back(std::move(player));
    return players;
}

void MatchmakerRooms::SetColorIndex(const std::string& userId, int colorIndex) {
    std::lock_guard lock(m_Mutex);
    m_ChosenColors[userId] = colorIndex;
    for (auto& [id, session] : m_Sessions) {
        if (session.player.uid == userId)
            session.player.colorIndex = colorIndex;
    }
    Changed();
}

// Gives the server already tied to the room, or else ties the first free one to it. The full first
// pass is needed so that a room never takes a second server while it has one. Null means that
// every server is busy or none is registered.
MatchmakerRooms::Server* MatchmakerRooms::ServerOf(const std::string& roomId) {
    for (auto& [uid, server] : m_Servers) {
        if (server.roomId == roomId)
            return &server;
    }
    for (auto& [uid, server] : m_Servers) {
        if (!server.roomId) {
            server.roomId = roomId;
            return &server;
        }
    }
    return nullptr;
}

std::optional<ServerAddress> MatchmakerRooms::AllocationOf(const std::string& sessionId) {
    std::lock_guard lock(m_Mutex);
    // Done before the lookup, so that a server whose registration has run out is not handed out.
    ExpireServers();
    const auto it = m_Sessions.find(sessionId);
    if (it == m_Sessions.end())
        return std::nullopt;
    const Server* server = ServerOf(it->second.player.roomId);
    return server ? std::optional(server->address) : std::nullopt;
}

void MatchmakerRooms::Register(const std::string& uid, const ServerAddress& address) {
    std::lock_guard lock(m_Mutex);
    Server& server = m_Servers[uid];
    // A new entry starts with port 0, so a first registration differs and wakes the waiting
    // streams. A renewal with the same address only moves the time on, and the server keeps its
    // room.
    const bool isNew = server.address != address;
    server.address = address;
    server.renewed = std::chrono::steady_clock::now();
    if (isNew)
        Changed();
}

void MatchmakerRooms::Unregister(const std::string& uid) {
    std::lock_guard lock(m_Mutex);
    if (m_Servers.erase(uid) > 0)
        Changed();
}

void MatchmakerRooms::ExpireServers() {
    const auto now = std::chrono::steady_clock::now();
    const auto expired =
        std::erase_if(m_Servers, [&](const auto& entry) { return now - entry.second.renewed > k_KeepAliveExpiry; });
    if (expired > 0)
        Changed();
}

std::optional<std::string> MatchmakerRooms::Authorize(const std::string& sessionId, const std::string& serverUid) {
    std::lock_guard lock(m_Mutex);
    const auto session = m_Sessions.find(sessionId);
    const auto server = m_Servers.find(serverUid);
    // A server without a room has an empty optional, which equals no room id, so it can authorize
    // nobody.
    if (session == m_Sessions.end() || server == m_Servers.end() ||
        server->second.roomId != session->second.player.roomId)
        return std::nullopt;
    return session->second.player.uid;
}

// Does not count as a change, since the flag is not part of the RoomPlayer that streams compare.
void MatchmakerRooms::SetServerMuted(const std::string& sessionId, bool muted) {
    std::lock_guard lock(m_Mutex);
    if (const auto it = m_Sessions.find(sessionId); it != m_Sessions.end())
        it->second.serverMuted = muted;
}

std::optional<bool> MatchmakerRooms::ToggleServerMuted(const std::string& sessionId) {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Sessions.find(sessionId);
    if (it == m_Sessions.end())
        return std::nullopt;
    it->second.serverMuted = !it->second.serverMuted;
    return it->second.serverMuted;
}

uint64_t MatchmakerRooms::Wait(uint64_t version, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_Mutex);
    // The condition is tested before sleeping, so a caller with an outdated version returns at
    // once.
    m_Changed.wait_for(lock, timeout, [&] { return m_Version != version; });
    return m_Version;
}

uint64_t MatchmakerRooms::Version() const {
    std::lock_guard lock(m_Mutex);
    return m_Version;
}

void MatchmakerRooms::Changed() {
    ++m_Version;
    m_Changed.notify_all();
}

} // namespace Quarn
