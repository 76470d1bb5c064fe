#pragma once

#include "core/Color.h"
#include "core/DateTime.h"
#include "core/Event.h"

#include <exception>
#include <span>
#include <string>
#include <vector>

namespace Quarn {

enum class MultiplayerConnectionStatus { Connecting, Connected, Disconnected };

struct ConnectionStatusDetails {
    MultiplayerConnectionStatus Status = MultiplayerConnectionStatus::Disconnected;
    std::exception_ptr Error;
};

/// One participant of a room, as the matchmaker reports them.
struct PlayerInfo {
    std::string Id;
    std::string RoomId;
    std::string Name;
    int ColorIndex = 0;
    DateTime Connected;
    bool IsSelf = false;
    std::string VoiceChatId;

    /// `Connected` and `IsSelf` are not compared.
    bool operator==(const PlayerInfo& other) const {
        return Id == other.Id && RoomId == other.RoomId && Name == other.Name && ColorIndex == other.ColorIndex &&
               VoiceChatId == other.VoiceChatId;
    }
};

/// The signed-in user's connection to the matchmaker. A room's id is its project's `serverProjectId`. Calls and events
/// belong to the main thread.
class IMatchmakerManager {
public:
    virtual ~IMatchmakerManager() = default;

    /// The colours that a participant's index chooses from. They are the same with or without a connection.
    static std::span<const Color> Palette();

    /// Makes the client, or gives the existing one the new token. Throws when the matchmaker's address is unusable.
    virtual void Connect(const std::string& accessToken, bool connectToLocalServer) = 0;
    /// These do nothing without a successful `Connect`: a matchmaker that cannot be reached leaves the project usable,
    /// without a room.
    virtual void JoinRoom(const std::string& roomId) = 0;
    virtual void LeaveRoom() = 0;
    virtual void MonitorRooms(const std::vector<std::string>& roomIds) = 0;
    virtual void Disconnect() = 0;

    /// True from the call that opens the room-list stream until that stream's first answer or its end. By the time
    /// `OnLobbyConnectionStatusChanged` reports either, it is false.
    virtual bool IsLobbyConnecting() const = 0;

    Event<ConnectionStatusDetails> OnLobbyConnectionStatusChanged;
    Event<ConnectionStatusDetails> OnRoomConnectionStatusChanged;
    Event<PlayerInfo> OnPlayerConnected;
    Event<PlayerInfo> OnPlayerDisconnected;
};

} // namespace Quarn
