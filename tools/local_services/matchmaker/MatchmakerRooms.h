#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

struct DemoUser;

/// A user in a room, as the matchmaker announces them.
struct RoomPlayer {
    std::string uid;
    std::string name;
    std::string roomId;
    int colorIndex = 0;
    std::chrono::system_clock::time_point connected;
    std::string voiceId;

    bool operator==(const RoomPlayer&) const = default;
};

struct ServerAddress {
    std::string ip;
    int port = 0;

    bool operator==(const ServerAddress&) const = default;
};

/// Who is in which room, and which registered game server serves it: one server a room, from those that keep their
/// registration alive, held while the room has anybody in it and then free for the next room that asks. Safe on any
/// thread; `Wait` lets a stream sleep until something changed.
class MatchmakerRooms {
public:
    /// A registration that has not been renewed for this long has ended.
    static constexpr std::chrono::milliseconds k_KeepAliveExpiry{3000};

    /// A new session of the user in the room; gives its id. The player takes the lowest colour free in the room,
    /// unless one was chosen for the user.
    std::string Join(const DemoUser& user, const std::string& roomId);
    void Leave(const std::string& sessionId);

    std::optional<RoomPlayer> PlayerOf(const std::string& sessionId) const;
    /// The room's players, each user once.
    std::vector<RoomPlayer> PlayersIn(const std::string& roomId) const;
    /// The server of the session's room, if one is registered.
    std::optional<ServerAddress> AllocationOf(const std::string& sessionId);

    /// For a developer or a test: the user's colour from now on, in every room.
    void SetColorIndex(const std::string& userId, int colorIndex);

    /// A server's registration, or its renewal.
    void Register(const std::string& uid, const ServerAddress& address);
    void Unregister(const std::string& uid);
    /// The player id of a session in a room that this server serves.
    std::optional<std::string> Authorize(const std::string& sessionId, const std::string& serverUid);

    /// Whether the session's voice is off for everybody; the join token sets it and each mute token flips it.
    void SetServerMuted(const std::string& sessionId, bool muted);
    /// Flips it and gives the new value; none for an unknown session.
    std::optional<bool> ToggleServerMuted(const std::string& sessionId);

    /// Blocks until something changed since `version` or the time passed; gives the current version.
    uint64_t Wait(uint64_t version, std::chrono::milliseconds timeout) const;
    uint64_t Version() const;

private:
    struct Session {
        RoomPlayer player;
        bool serverMuted = true;
    };
    struct Server {
        ServerAddress address;
        std::chrono::steady_clock::time_point renewed;
        std::optional<std::string> roomId;
    };

    void Changed();
    void ExpireServers();
    Server* ServerOf(const std::string& roomId);

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    uint64_t m_Version = 0;
    std::map<std::string, Session, std::less<>> m_Sessions;
    std::map<std::string, Server, std::less<>> m_Servers;
    std::map<std::string, int, std::less<>> m_ChosenColors;
};

} // namespace Quarn
