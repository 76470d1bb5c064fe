// A packet from a peer of a room: the first byte picks the protocol (even: the game session, odd: the voice relay),
// the rest is the packet as ENet hands it over. Both ends of each protocol read packets through the same decoder.

#include "FuzzInput.h"

#include "engine/netcode/NetMessage.h"
#include "engine/voice/VoiceMessage.h"

#include <cmath>
#include <variant>

namespace Quarn {
namespace {

/// Whether a message that was read is also written, and read back, as itself.
template <class Message, class Encode, class Decode>
void ExpectRoundTrip(const Message& message, std::size_t packetSize, Encode encode, Decode decode) {
    const auto bytes = encode(message);
    Fuzz::Expect(bytes.size() <= packetSize, "a message is no longer than the packet that it was read from");
    Fuzz::Expect(decode(bytes) == message, "a message reads back as itself");
}

void ReadRoomPacket(std::span<const std::byte> packet) {
    const auto message = Netcode::Decode(packet);
    if (!message)
        return;
    ExpectRoundTrip(*message, packet.size(), Netcode::Encode, Netcode::Decode);
    std::visit(
        [](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Netcode::Value>) {
                Fuzz::Expect(m.value.size == 3 || m.value.size == 4, "a pose has three or four numbers");
                for (std::uint8_t i = 0; i < m.value.size; ++i)
                    Fuzz::Expect(std::isfinite(m.value.v[i]), "a pose's numbers are finite");
            } else if constexpr (std::is_same_v<T, Netcode::Spawn>) {
                Fuzz::Expect(m.userId.size() <= Netcode::k_MaxUserId && m.dictionary.size() <= Netcode::k_MaxEntries,
                             "a spawn keeps to its bounds");
            } else if constexpr (std::is_same_v<T, Netcode::Welcome>) {
                Fuzz::Expect(std::isfinite(m.serverTime), "the server's time is finite");
            }
        },
        *message);
}

void ReadVoicePacket(std::span<const std::byte> packet) {
    const auto message = Voice::Decode(packet);
    if (!message)
        return;
    ExpectRoundTrip(*message, packet.size(), Voice::Encode, Voice::Decode);
    if (const auto* audio = std::get_if<Voice::Audio>(&*message)) {
        Fuzz::Expect(!audio->opus.empty() && audio->opus.size() <= Voice::k_MaxOpusFrame,
                     "a sound frame holds one Opus frame");
    }
}

} // namespace
} // namespace Quarn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    const auto input = Fuzz::ReadKind(data, size);
    if (!input)
        return 0;
    const auto packet = std::as_bytes(std::span(input->rest));
    if (input->kind % 2 == 0)
        ReadRoomPacket(packet);
    else
        ReadVoicePacket(packet);
    return 0;
}
