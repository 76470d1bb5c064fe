#include "engine/netcode/EnetHost.h"

#include <map>
#include <mutex>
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
    enet_host_flush(m_Host);
    enet_host_destroy(m_Host);
    if (--library.users == 0)
        enet_deinitialize();
}

void EnetHost::Send(ENetPeer* peer, const Message& message) {
    Send(peer, Encode(message), k_Channel, true);
}

void EnetHost::Send(ENetPeer* peer, const Bytes& bytes, enet_uint8 channel, bool reliable) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (enet_peer_send(peer, channel, packet) != 0)
        enet_packet_destroy(packet);
}

} // namespace Quarn::Netcode
