#pragma once

#include "engine/netcode/NetMessage.h"

#include <enet/enet.h>

#include <memory>
#include <string>

namespace Quarn::Netcode {

/// An ENet host with the library set up for as long as any exists, and random drops of arriving packets.
class EnetHost {
public:
    /// `address` none for a client. Throws std::runtime_error when the host cannot be made.
    EnetHost(const ENetAddress* address, size_t peers, double dropIncoming, size_t channels = 1);
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;
    ~EnetHost();

    ENetHost* get() const { return m_Host; }

    static void Send(ENetPeer* peer, const Message& message);
    static void Send(ENetPeer* peer, const Bytes& bytes, enet_uint8 channel, bool reliable);

private:
    ENetHost* m_Host = nullptr;
};

/// The address of `host` (an IPv4 address, a host name, or an IPv6 address that maps an IPv4 one, with or without
/// brackets) and `port`. Throws std::runtime_error naming the host and the cause when it has no address that this
/// transport can reach: ENet speaks IPv4 only.
ENetAddress ResolveAddress(const std::string& host, int port);

/// The channel of every message; ENet keeps them reliable and in order.
inline constexpr enet_uint8 k_Channel = 0;
inline constexpr size_t k_ChannelCount = 1;

} // namespace Quarn::Netcode
