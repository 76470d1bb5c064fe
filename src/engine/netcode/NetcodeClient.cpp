/*
 * Keeps one ENet connection to a game server and mirrors the server's objects in m_Objects,
 * reporting each change as an event. Connect only starts the attempt; Poll then carries it through
 * Hello, Welcome and Spawn and passes every decoded message to Handle. A non-null m_Transport
 * means started, and a set m_ClientId means approved, which writes require. Local writes are sent
 * first and then applied through ApplyDictionary, the same path that remote changes take. A loss
 * found by Poll ends in Lose, which clears everything through Stop before OnDisconnected is
 * raised.
 */
#include "engine/netcode/NetcodeClient.h"

#include "core/Overloaded.h"
#include "engine/netcode/EnetHost.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quarn::Netcode {

struct NetcodeClient::Transport {
    explicit Transport(double dropIncoming) : host(nullptr, 1, dropIncoming) {}

    EnetHost host;
    // Null once ENet has reported the disconnect, so that Stop does not disconnect a second time.
    ENetPeer* peer = nullptr;
    Bytes payload;
    // Start of the wait for approval, which Poll measures against the timeout.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool transportUp = false;
};

NetcodeClient::NetcodeClient(TransportOptions options) : m_Options(options) {}

NetcodeClient::~NetcodeClient() {
    Stop();
}

void NetcodeClient::Connect(const std::string& ip, int port, Bytes payload) {
    // Comes before the checks, so a Connect that throws has still ended the previous connection.
    Stop();
    if (payload.size() > k_MaxPayload)
        throw std::invalid_argument("The connection payload is too long for the game server");
    ENetAddress address{};
    try {
        address = ResolveAddress(ip, port);
    } catch (const std::runtime_error& error) {
        throw std::invalid_argument(
            fmt::format("Cannot connect to the game server at {}:{}: {}", ip, port, error.what()));
    }
    // Held locally until the attempt has begun: if a step below throws, m_Transport stays null and
    // IsStarted is false.
    auto transport = std::make_unique<Transport>(m_Options.dropIncoming);
    // Only begins the handshake. Its outcome arrives as an event in Poll; null here means that
    // ENet had no free peer.
    transport->peer = enet_host_connect(transport->host.get(), &address, k_ChannelCount, 0);
    if (!transport->peer)
        throw std::runtime_error(fmt::format("Could not start a connection to the game server at {}:{}", ip, port));
    const auto timeout = static_cast<enet_uint32>(m_Options.timeout.count());
    // The 0 keeps ENet's default retry limit. Equal minimum and maximum make the option's value
    // decide when unacknowledged packets count as a loss.
    enet_peer_timeout(transport->peer, 0, timeout, timeout);
    transport->payload = std::move(payload);
    m_Transport = std::move(transport);
}

void NetcodeClient::Stop() {
    if (!m_Transport)
        return;
    // Tells the server at once and raises no local ENet event, so it has to happen while the host
    // still exists.
    if (m_Transport->peer)
        enet_peer_disconnect_now(m_Transport->peer, 0);
    // Transport and id go before the despawn events, so handlers already see IsStarted and
    // IsConnected as false.
    m_Transport.reset();
    m_ClientId.reset();
    DespawnAll();
}

bool NetcodeClient::IsStarted() const {
    return m_Transport != nullptr;
}

bool NetcodeClient::IsConnected() const {
    return m_ClientId.has_value();
}

std::optional<ClientId> NetcodeClient::LocalClientId() const {
    return m_ClientId;
}

double NetcodeClient::NetworkTime() const {
    if (!m_ClientId)
        return m_LastTime;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - m_LocalTimeAtWelcome;
    m_LastTime = std::max(m_LastTime, m_ServerTimeAtWelcome + since.count());
    return m_LastTime;
}

void NetcodeClient::Poll() {
    ENetEvent event;
    // The transport is tested on each turn because a handler raised from Handle may have called
    // Stop. The zero wait makes the call return at once when nothing has arrived.
    while (m_Transport && enet_host_service(m_Transport->host.get(), &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            m_Transport->transportUp = true;
            EnetHost::Send(event.peer, Hello{m_Transport->payload});
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            // Must run before the packet is destroyed, since the span points into the packet's own
            // memory.
            const auto message = Decode(std::as_bytes(std::span(event.packet->data, event.packet->dataLength)));
            enet_packet_destroy(event.packet);
            if (message)
                Handle(*message);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            m_Transport->peer = nullptr;
            Lose();
            // Lose has destroyed the host this loop was serving. A connection that a handler
            // started meanwhile waits for the next Poll.
            return;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    // Approval that never comes counts as a time-out, as a silent server would.
    if (m_Transport && !m_ClientId && std::chrono::steady_clock::now() - m_Transport->started > m_Options.timeout)
        Lose();
}

void NetcodeClient::Lose() {
    // Stopping first lets an OnDisconnected handler call Connect without having the new connection
    // torn down here.
    Stop();
    OnDisconnected.Raise();
}

void NetcodeClient::DespawnAll() {
    while (!m_Objects.empty()) {
        // Taking the node out before raising keeps the user id alive for the event and holds no
        // iterator while handlers run.
        auto node = m_Objects.extract(m_Objects.begin());
        OnDespawned.Raise(node.key(), node.mapped().userId);
    }
}

void NetcodeClient::Send(const Message& message) {
    if (m_Transport && m_Transport->peer && m_ClientId)
        EnetHost::Send(m_Transport->peer, message);
}

void NetcodeClient::Handle(const Message& message) {
    std::visit(Overloaded{
                   [&](const Welcome& m) {
                       // A repeated Welcome changes neither the id nor the base of the clock.
                       if (m_ClientId)
                           return;
                       m_ClientId = m.clientId;
                       m_ServerTimeAtWelcome = m.serverTime;
                       m_LocalTimeAtWelcome = std::chrono::steady_clock::now();
                       // Raised after id and clock are set, so handlers can use both. The local
                       // object is not there yet; its Spawn follows the Welcome.
                       OnConnected.Raise();
                   },
                   [&](const Spawn& m) {
                       if (!m_ClientId || m_Objects.contains(m.owner))
                           return;
                       m_Objects[m.owner] = {m.owner, m.userId, m.dictionary};
                       OnSpawned.Raise(m.owner);
                   },
                   [&](const Despawn& m) {
                       const auto it = m_Objects.find(m.owner);
                       if (it == m_Objects.end())
                           return;
                       // Copied because the erase below destroys the object that holds it.
                       const std::string userId = it->second.userId;
                       m_Objects.erase(it);
                       OnDespawned.Raise(m.owner, userId);
                   },
                   [&](const DictionarySet& m) {
                       const auto it = m_Objects.find(m.owner);
                       // The local object was already changed when its write was made, so messages
                       // about it are ignored.
                       if (it == m_Objects.end() || m.owner == m_ClientId)
                           return;
                       ApplyDictionary(m.owner,
                                       it->second.dictionary.contains(m.key) ? DictionaryChange::Value
                                                                             : DictionaryChange::Add,
                                       m.key, m.value);
                   },
                   [&](const DictionaryRemove& m) {
                       if (m.owner != m_ClientId)
                           ApplyDictionary(m.owner, DictionaryChange::Remove, m.key, {});
                   },
                   [&](const DictionaryClear& m) {
                       if (m.owner != m_ClientId)
                           ApplyDictionary(m.owner, DictionaryChange::Clear, {}, {});
                   },
                   [&](const Value& m) {
                       // Pose values are passed on without being stored, so a handler that
                       // subscribes later does not get earlier ones.
                       if (m_Objects.contains(m.owner) && m.owner != m_ClientId)
                           OnValue.Raise(m.owner, m.key, m.value);
                   },
                   [](const Hello&) {},
               },
               message);
}

void NetcodeClient::ApplyDictionary(ClientId owner, DictionaryChange change, const std::string& key, Bytes value) {
    const auto it = m_Objects.find(owner);
    if (it == m_Objects.end())
        return;
    Dictionary& dictionary = it->second.dictionary;
    switch (change) {
    case DictionaryChange::Add:
    case DictionaryChange::Value:
        // The limit holds for new keys only; a full dictionary still accepts new values for the
        // keys it has.
        if (!dictionary.contains(key) && dictionary.size() >= k_MaxEntries)
            return;
        // Copied rather than moved, since the event below still needs the value.
        dictionary.insert_or_assign(key, value);
        break;
    case DictionaryChange::Remove:
        // Removing an absent key raises nothing, whereas clearing an empty dictionary still raises
        // Clear.
        if (dictionary.erase(key) == 0)
            return;
        break;
    case DictionaryChange::Clear:
        dictionary.clear();
        break;
    }
    OnDictionaryChanged.Raise(owner, change, key, value);
}

void NetcodeClient::SetValue(const std::string& key, Bytes value) {
    if (!m_ClientId || key.size() > k_MaxKey || value.size() > k_MaxValue)
        return;
    const auto it = m_Objects.find(*m_ClientId);
    const bool exists = it != m_Objects.end() && it->second.dictionary.contains(key);
    // Sent before it is applied, because applying raises an event whose handler may write again.
    // In the other order that later write would reach the server first and be overwritten by this
    // one.
    Send(DictionarySet{*m_ClientId, key, value});
    ApplyDictionary(*m_ClientId, exists ? DictionaryChange::Value : DictionaryChange::Add, key, std::move(value));
}

void NetcodeClient::RemoveValue(const std::string& key) {
    if (!m_ClientId)
        return;
    Send(DictionaryRemove{*m_ClientId, key});
    ApplyDictionary(*m_ClientId, DictionaryChange::Remove, key, {});
}

void NetcodeClient::ClearValues() {
    if (!m_ClientId)
        return;
    Send(DictionaryClear{*m_ClientId});
    ApplyDictionary(*m_ClientId, DictionaryChange::Clear, {}, {});
}

// Raises nothing locally, and keys over the limit are dropped silently.
void NetcodeClient::SubmitValue(const std::string& key, PoseValue value) {
    if (m_ClientId && key.size() <= k_MaxKey)
        Send(Value{*m_ClientId, key, value});
}

} // namespace Quarn::Netcode
