/*
 * Serves voice channels over ENet from Poll, which handles the waiting events one by one until
 * none is left. Connecting creates an empty entry for the peer, a login gives it a participant, a
 * join gives it a channel, and a disconnect announces the departure and removes it. Sound goes on
 * to the others in the sender's channel; a login, join or mute must match its token, and each
 * command gets a reply. No lock guards this state, so Start, Stop, Port and Poll must not overlap
 * on different threads.
 */
#include "engine/voice/VoiceRelay.h"

#include "core/Overloaded.h"
#include "engine/netcode/EnetHost.h"
#include "engine/voice/VoiceMessage.h"

#include <map>
#include <utility>

namespace Quarn::Voice {

struct VoiceRelay::State {
    State(const ENetAddress& address, double drop) : host(&address, 256, drop, 2) {}

    // An empty `participantId` means not logged in, an empty `channelId` means in no channel. The
    // ids are filled in only after a token has been checked, so later steps can rely on them.
    struct Peer {
        std::string participantId;
        std::string channelId;
        bool mutedForAll = true;
    };

    Netcode::EnetHost host;
    std::map<ENetPeer*, Peer> peers;

    void Send(ENetPeer* peer, const Message& message, bool reliable = true) {
        Netcode::EnetHost::Send(peer, Encode(message), reliable ? k_ControlChannel : k_AudioChannel, reliable);
    }
    void ToChannel(const std::string& channelId, const Message& message, ENetPeer* except, bool reliable = true) {
        // Encoded once, since each listener gets the same bytes.
        const Bytes bytes = Encode(message);
        for (const auto& [peer, state] : peers) {
            if (peer != except && state.channelId == channelId)
                Netcode::EnetHost::Send(peer, bytes, reliable ? k_ControlChannel : k_AudioChannel, reliable);
        }
    }
    void LeaveChannel(ENetPeer* peer) {
        Peer& state = peers[peer];
        if (state.channelId.empty())
            return;
        // The channel is cleared first but its name kept, because the others still have to be
        // told. A peer in no channel has returned above, so leaving twice announces nothing twice.
        const std::string channel = std::exchange(state.channelId, {});
        ToChannel(channel, Presence{state.participantId, false, state.mutedForAll}, peer);
    }
};

VoiceRelay::VoiceRelay(Verifier verifier, double dropIncoming)
    : m_Verifier(std::move(verifier)), m_DropIncoming(dropIncoming) {}

VoiceRelay::~VoiceRelay() {
    Stop();
}

void VoiceRelay::Start(int port) {
    if (m_State)
        return;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    m_State = std::make_unique<State>(address, m_DropIncoming);
}

void VoiceRelay::Stop() {
    m_State.reset();
}

int VoiceRelay::Port() const {
    // Read from the host rather than from the argument of Start, so that a start on port 0 reports
    // the port really taken.
    return m_State ? m_State->host.get()->address.port : 0;
}

void VoiceRelay::Poll() {
    if (!m_State)
        return;
    State& s = *m_State;
    ENetEvent event;
    // The timeout of 0 makes this return at once when nothing waits, so Poll never blocks.
    while (enet_host_service(s.host.get(), &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // Sound goes unreliably and must not be dropped because a client's round trips vary.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
            // Assigned, not just inserted: ENet uses its peer slots again, and a new connection
            // must not inherit a login.
            s.peers[event.peer] = {};
            continue;
        }
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            if (s.peers.contains(event.peer)) {
                // Leaving needs the entry for its channel and name, so it comes before the erase.
                s.LeaveChannel(event.peer);
                s.peers.erase(event.peer);
            }
            continue;
        }
        if (event.type != ENET_EVENT_TYPE_RECEIVE)
            continue;
        const auto message = Decode(std::as_bytes(std::span(event.packet->data, event.packet->dataLength)));
        // The decoded message owns its strings and sound, so the packet can be freed here, ahead
        // of every early exit below.
        enet_packet_destroy(event.packet);
        const auto found = s.peers.find(event.peer);
        if (!message || found == s.peers.end())
            continue;
        State::Peer& peer = found->second;
        // The id inside an audio packet is ignored: listeners get the name this connection logged
        // in with, so a client cannot speak as another.
        if (const auto* audio = std::get_if<Audio>(&*message)) {
            // Only a participant in a channel, and not muted for everybody, is heard.
            if (!peer.channelId.empty() && !peer.mutedForAll)
                s.ToChannel(peer.channelId, Audio{peer.participantId, audio->sequence, audio->opus}, event.peer, false);
            continue;
        }
        const auto* command = std::get_if<Command>(&*message);
        if (!command)
            continue;
        const auto grant = m_Verifier(command->token);
        bool ok = false;
        switch (command->request) {
        case Request::Login:
            ok = grant && grant->action == VoiceGrant::Action::Login && grant->participantId == command->id;
            if (ok)
                peer.participantId = command->id;
            break;
        case Request::Join:
            // A join needs an earlier login on the same connection, and the token must name both
            // that participant and the channel asked for.
            ok = grant && grant->action == VoiceGrant::Action::Join && !peer.participantId.empty() &&
                 grant->participantId == peer.participantId && grant->channelId == command->id;
            if (ok) {
                // Leaving clears `channelId`, so it has to come before the new channel is set.
                s.LeaveChannel(event.peer);
                peer.channelId = command->id;
                peer.mutedForAll = grant->muted;
                // The newcomer hears of itself and of everyone present; the others hear of it.
                s.Send(event.peer, Presence{peer.participantId, true, peer.mutedForAll});
                for (const auto& [other, state] : s.peers) {
                    if (other != event.peer && state.channelId == peer.channelId)
                        s.Send(event.peer, Presence{state.participantId, true, state.mutedForAll});
                }
                s.ToChannel(peer.channelId, Presence{peer.participantId, true, peer.mutedForAll}, event.peer);
            }
            break;
        case Request::Leave:
            s.LeaveChannel(event.peer);
            ok = true;
            break;
        case Request::SetMutedForAll: {
            const auto action = command->muted ? VoiceGrant::Action::Mute : VoiceGrant::Action::Unmute;
            // The token is held against the participant to be changed and the sender's own
            // channel: "unmute:b:P" does not unmute a.
            ok = grant && grant->action == action && grant->participantId == command->id &&
                 grant->channelId == peer.channelId && !peer.channelId.empty();
            for (auto& [other, state] : s.peers) {
                if (ok && state.participantId == command->id && state.channelId == peer.channelId) {
                    state.mutedForAll = command->muted;
                    // Nobody is left out here, since the muted participant's own client opens or
                    // closes its microphone by this news.
                    s.ToChannel(state.channelId, Presence{state.participantId, true, state.mutedForAll}, nullptr);
                }
            }
            break;
        }
        }
        // Refused commands are answered too, with false. After a join this follows the roster on
        // the same reliable channel, so the presences reach the client before the answer does.
        s.Send(event.peer, Reply{command->requestId, ok});
    }
}

} // namespace Quarn::Voice
