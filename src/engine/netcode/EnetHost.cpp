/*
 * Counts the hosts in the process so that ENet starts with the first and stops with the last,
 * drops a share of arriving packets on request, resolves names to IPv4 and sends packets. The
 * count, the drop rates and the random generator are shared by all hosts and guarded by one mutex.
 */
#include "engine/netcode/EnetHost.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>

namespace Quarn::Netcode {
namespace {

struct Library {
    std::mutex mutex;
    int users = 0;
    std::map<ENetHost*, double> dropRates;
    std::minstd_rand random{12345};
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// ENet calls this for each arriving packet; 1 means handled, so the packet goes no further, and 0
// lets it through. The mutex is not recursive, so nothing called while it is held may end up here.
int MaybeDrop(ENetHost* host, ENetEvent*) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    const auto it = library.dropRates.find(host);
    if (it == library.dropRates.end())
        return 0;
    return std::uniform_real_distribution<double>(0, 1)(library.random) < it->second ? 1 : 0;
}

} // namespace

EnetHost::EnetHost(const ENetAddress* address, size_t peers, double dropIncoming, size_t channels) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    if (library.users == 0 && enet_initialize() != 0)
        throw std::runtime_error("The network library could not start");
    ++library.users;
    m_Host = enet_host_create(address, peers, channels, 0, 0);
    // The destructor does not run when a constructor throws, so the count is taken back here.
    if (!m_Host) {
        if (--library.users == 0)
            enet_deinitialize();
        throw std::runtime_error("Could not open a UDP socket");
    }
    if (dropIncoming > 0) {
        library.dropRates[m_Host] = dropIncoming;
        m_Host->intercept = &MaybeDrop;
    }
}

EnetHost::~EnetHost() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.dropRates.erase(m_Host);
    // Sends what is still queued, since destroying the host discards it.
    enet_host_flush(m_Host);
    enet_host_destroy(m_Host);
    if (--library.users == 0)
        enet_deinitialize();
}

ENetAddress ResolveAddress(const std::string& host, int port) {
    if (port <= 0 || port > 65535)
        throw std::runtime_error(fmt::format("{}:{} has no valid port", host, port));
    std::string name = host;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    if (name.empty())
        throw std::runtime_error(fmt::format("No host given in :{}", port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type keeps getaddrinfo from listing each address several times.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(name.c_str(), nullptr, &hints, &found); error != 0)
        throw std::runtime_error(fmt::format("Cannot resolve {}: {}", host, ::gai_strerror(error)));
    std::optional<in_addr> ipv4;
    for (const addrinfo* each = found; each && !ipv4; each = each->ai_next) {
        if (each->ai_family == AF_INET) {
            ipv4 = reinterpret_cast<const sockaddr_in*>(each->ai_addr)->sin_addr;
        } else if (each->ai_family == AF_INET6) {
            const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(each->ai_addr)->sin6_addr;
            // The last 4 of the 16 bytes are the IPv4 address, already in network order as ENet
            // wants it.
            if (IN6_IS_ADDR_V4MAPPED(&v6)) {
                in_addr v4{};
                std::memcpy(&v4, v6.s6_addr + 12, 4);
                ipv4 = v4;
            }
        }
    }
    ::freeaddrinfo(found);
    if (!ipv4)
        throw std::runtime_error(
            fmt::format("{} has only IPv6 addresses, and the UDP transport reaches IPv4 only", host));
    ENetAddress address{};
    address.host = ipv4->s_addr;
    address.port = static_cast<enet_uint16>(port);
    return address;
}

void EnetHost::Send(ENetPeer* peer, const Message& message) {
    Send(peer, Encode(message), k_Channel, true);
}

void EnetHost::Send(ENetPeer* peer, const Bytes& bytes, enet_uint8 channel, bool reliable) {
    // Unreliable packets are unsequenced too: a late one is still delivered, after newer ones.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // A sent packet belongs to ENet; after a failure it is still ours to destroy.
    if (enet_peer_send(peer, channel, packet) != 0)
        enet_packet_destroy(packet);
}

} // namespace Quarn::Netcode
