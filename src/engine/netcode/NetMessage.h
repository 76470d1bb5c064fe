#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Quarn::Netcode {

using Bytes = std::vector<std::byte>;
using ClientId = uint32_t;

/// Bounds on what a peer may send; anything longer is dropped whole.
inline constexpr size_t k_MaxPayload = 1024;
inline constexpr size_t k_MaxUserId = 256;
inline constexpr size_t k_MaxKey = 128;
inline constexpr size_t k_MaxValue = 16 * 1024;
inline constexpr size_t k_MaxEntries = 64;
inline constexpr uint8_t k_ProtocolVersion = 1;

/// A pose value: three floats for a vector, four for a rotation (x, y, z, w).
struct PoseValue {
    uint8_t size = 3;
    std::array<float, 4> v{};

    bool operator==(const PoseValue&) const = default;
};

using Dictionary = std::map<std::string, Bytes, std::less<>>;

// Client to server.
struct Hello {
    Bytes payload;
    bool operator==(const Hello&) const = default;
};
// Either way: the server relays the owner's writes, naming the owner.
struct DictionarySet {
    ClientId owner = 0;
    std::string key;
    Bytes value;
    bool operator==(const DictionarySet&) const = default;
};
struct DictionaryRemove {
    ClientId owner = 0;
    std::string key;
    bool operator==(const DictionaryRemove&) const = default;
};
struct DictionaryClear {
    ClientId owner = 0;
    bool operator==(const DictionaryClear&) const = default;
};
/// From a client: SubmitValue. From the server: ApplyValue of `owner`'s value.
struct Value {
    ClientId owner = 0;
    std::string key;
    PoseValue value;
    bool operator==(const Value&) const = default;
};
// Server to client.
struct Welcome {
    ClientId clientId = 0;
    double serverTime = 0;
    bool operator==(const Welcome&) const = default;
};
struct Spawn {
    ClientId owner = 0;
    std::string userId;
    Dictionary dictionary;
    bool operator==(const Spawn&) const = default;
};
struct Despawn {
    ClientId owner = 0;
    bool operator==(const Despawn&) const = default;
};

using Message = std::variant<Hello, Welcome, Spawn, Despawn, DictionarySet, DictionaryRemove, DictionaryClear, Value>;

/// The bytes of one packet; see docs/protocols.md.
Bytes Encode(const Message& message);
/// None for anything malformed, truncated, too long, carrying trailing bytes or a value that is not finite.
std::optional<Message> Decode(std::span<const std::byte> packet);

} // namespace Quarn::Netcode
