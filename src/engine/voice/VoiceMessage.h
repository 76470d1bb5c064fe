#pragma once

#include "engine/netcode/NetMessage.h"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

/// The packets between a voice client and the voice relay; see docs/protocols.md.
namespace Quarn::Voice {

using Netcode::Bytes;

inline constexpr size_t k_MaxId = 256;
inline constexpr size_t k_MaxToken = 2048;
/// The most that Opus writes for one frame.
inline constexpr size_t k_MaxOpusFrame = 1275;
inline constexpr size_t k_MaxRoster = 256;

enum class Request : uint8_t { Login = 1, Join, Leave, SetMutedForAll };

/// Client to relay, on the reliable channel.
struct Command {
    Request request = Request::Login;
    uint32_t requestId = 0;
    std::string id;
    std::string token;
    bool muted = false;
    bool operator==(const Command&) const = default;
};
/// Relay to client: the answer to a command.
struct Reply {
    uint32_t requestId = 0;
    bool ok = false;
    bool operator==(const Reply&) const = default;
};
/// Relay to client: a participant of the channel and whether it is muted for everybody. Sent for everyone present
/// on joining, then for each change.
struct Presence {
    std::string participantId;
    bool present = true;
    bool mutedForAll = false;
    bool operator==(const Presence&) const = default;
};
/// Either way, on the unreliable channel: 20 ms of Opus. From the relay it names the sender.
struct Audio {
    std::string participantId;
    uint32_t sequence = 0;
    Bytes opus;
    bool operator==(const Audio&) const = default;
};

using Message = std::variant<Command, Reply, Presence, Audio>;

Bytes Encode(const Message& message);
/// None for anything malformed, truncated or too long.
std::optional<Message> Decode(std::span<const std::byte> packet);

inline constexpr uint8_t k_ControlChannel = 0;
inline constexpr uint8_t k_AudioChannel = 1;

} // namespace Quarn::Voice
