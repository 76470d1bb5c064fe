/*
 * Runs the server's side of the protocol on one ENet host, driven by Poll. A connecting peer gets
 * an id and an unapproved record; its first Hello goes to the approver, whose answer travels
 * through the m_Decisions queue and is handled by Admit in a later Poll. From then on Receive
 * stores the client's writes in its record and ToOthers forwards them to the other approved
 * clients. The stored state is what Admit sends to later arrivals, and Leave removes the record
 * and announces the loss.
 */
#include "engine/netcode/NetcodeServer.h"

#include "core/Overloaded.h"
#include "engine/netcode/EnetHost.h"

#include <map>
#include <stdexcept>

namespace Quarn::Netcode {

struct NetcodeServer::Client {
    ENetPeer* peer = nullptr;
    // Set by the first Hello, so that the approver is asked once per connection.
    bool asked = false;
    /// Set once approved; the object exists from then on.
    std::optional<NetworkObject> object;
    /// The last pose value of each key, for those who join later.
    std::map<std::string, PoseValue, std::less<>> values;
};

struct NetcodeServer::Transport {
    // At most 256 peers can be connected at once, counting those that still wait for approval.
    Transport(const ENetAddress& address, double dropIncoming) : host(&address, 256, dropIncoming) {}

    EnetHost host;
    // Counts up with each connection, so an id is not handed on when its client leaves. A new
    // start counts from 1 again.
    ClientId nextId = 1;
    std::map<ClientId, Client> clients;
};

NetcodeServer::NetcodeServer(Approver approver, TransportOptions options)
    : m_Approver(std::move(approver)), m_Options(options) {}

NetcodeServer::~NetcodeServer() {
    Stop();
}

void NetcodeServer::Start(int port) {
    // A second Start is ignored, even with another port.
    if (m_Transport)
        return;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    m_Transport = std::make_unique<Transport>(address, m_Options.dropIncoming);
    // Read back from the host, because port 0 lets the system choose the port.
    m_Port = m_Transport->host.get()->address.port;
    m_Started = std::chrono::steady_clock::now();
    // A new queue for each start: ids begin at 1 again, so an answer meant for client 1 of an
    // earlier run must not admit client 1 of this one.
    m_Decisions = std::make_shared<ConcurrentQueue<std::pair<ClientId, std::optional<std::string>>>>();
}

void NetcodeServer::Stop() {
    if (!m_Transport)
        return;
    // Notifies the clients while the host still exists. ENet reports no event for these, so
    // OnClientLeft is not raised.
    for (auto& [id, client] : m_Transport->clients)
        enet_peer_disconnect_now(client.peer, 0);
    m_Transport.reset();
    // Approver callbacks hold only a weak reference, so answers that come after this are dropped.
    m_Decisions.reset();
}

bool NetcodeServer::IsRunning() const {
    return m_Transport != nullptr;
}

size_t NetcodeServer::ClientCount() const {
    size_t count = 0;
    if (m_Transport) {
        // Clients without an object are still waiting or were refused, and add 0.
        for (const auto& [id, client] : m_Transport->clients)
            count += client.object.has_value();
    }
    return count;
}

double NetcodeServer::Time() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
}

void NetcodeServer::Poll() {
    if (!m_Transport)
        return;
    // Answers given while this Poll is receiving are taken by the next one, even if the approver
    // decides at once.
    for (auto& [id, userId] : m_Decisions->TakeAll())
        Admit(id, std::move(userId));
    ENetEvent event;
    // Tested again on each turn, since an event handler may have stopped the server.
    while (m_Transport && enet_host_service(m_Transport->host.get(), &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const ClientId id = m_Transport->nextId++;
            // The pointer field holds the id itself, not an address, so there is nothing to free.
            // Receive and Leave cast it back.
            event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            const auto timeout = static_cast<enet_uint32>(m_Options.timeout.count());
            enet_peer_timeout(event.peer, 0, timeout, timeout);
            m_Transport->clients[id].peer = event.peer;
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const auto message = Decode(std::as_bytes(std::span(event.packet->data, event.packet->dataLength)));
            enet_packet_destroy(event.packet);
            if (message)
                Receive(event.peer, *message);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            Leave(event.peer);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
}

void NetcodeServer::Receive(ENetPeer* peer, const Message& message) {
    const auto id = static_cast<ClientId>(reinterpret_cast<uintptr_t>(peer->data));
    const auto it = m_Transport->clients.find(id);
    if (it == m_Transport->clients.end())
        return;
    Client& client = it->second;
    if (const auto* hello = std::get_if<Hello>(&message)) {
        if (client.asked)
            return;
        client.asked = true;
        // Captures the queue weakly and not the server, so the decision can be called from another
        // thread or after Stop. The answer is only queued here; the client's state changes in
        // Poll.
        m_Approver(id, hello->payload, [decisions = std::weak_ptr(m_Decisions), id](std::optional<std::string> user) {
            if (const auto queue = decisions.lock())
                queue->Push({id, std::move(user)});
        });
        return;
    }
    // Writes sent before approval are dropped.
    if (!client.object)
        return;
    // Only the owner writes its object, whatever owner the message names.
    Dictionary& dictionary = client.object->dictionary;
    std::visit(Overloaded{
                   [&](DictionarySet m) {
                       // Same limit as in the client's ApplyDictionary, so both sides refuse the
                       // same new key and stay alike.
                       if (!dictionary.contains(m.key) && dictionary.size() >= k_MaxEntries)
                           return;
                       m.owner = id;
                       dictionary.insert_or_assign(m.key, m.value);
                       ToOthers(id, m);
                   },
                   [&](DictionaryRemove m) {
                       m.owner = id;
                       // Passed on only if the key existed, so removing an absent key costs the
                       // others no message.
                       if (dictionary.erase(m.key) > 0)
                           ToOthers(id, m);
                   },
                   [&](DictionaryClear m) {
                       m.owner = id;
                       dictionary.clear();
                       ToOthers(id, m);
                   },
                   [&](Value m) {
                       if (!client.values.contains(m.key) && client.values.size() >= k_MaxEntries)
                           return;
                       m.owner = id;
                       // Kept because clients do not store pose values; Admit replays the latest
                       // one per key to a newcomer.
                       client.values.insert_or_assign(m.key, m.value);
                       ToOthers(id, m);
                   },
                   [](const auto&) {},
               },
               message);
}

void NetcodeServer::Admit(ClientId id, std::optional<std::string> userId) {
    const auto it = m_Transport->clients.find(id);
    // The client may have left while the approver was deciding, or may already have been admitted
    // by an earlier answer.
    if (it == m_Transport->clients.end() || it->second.object)
        return;
    Client& client = it->second;
    if (!userId || userId->size() > k_MaxUserId) {
        // Lets packets already queued go out first. The record stays until ENet reports the
        // disconnect and Leave removes it.
        enet_peer_disconnect_later(client.peer, 1);
        return;
    }
    client.object = NetworkObject{id, *userId, {}};
    // Has to go first, since a client ignores any Spawn that comes before its Welcome. When 3
    // joins 1 and 2, it gets Welcome, then Spawn 1 and its values, Spawn 2 and its values, and
    // Spawn 3; 1 and 2 each get Spawn 3.
    EnetHost::Send(client.peer, Welcome{id, Time()});
    // The newcomer learns of everybody, itself included, with their values; the others learn of it.
    for (const auto& [otherId, other] : m_Transport->clients) {
        if (!other.object)
            continue;
        EnetHost::Send(client.peer, Spawn{otherId, other.object->userId, other.object->dictionary});
        if (otherId == id)
            continue;
        // Follows the Spawn of the same owner, because clients drop values of objects they do not
        // know.
        for (const auto& [key, value] : other.values)
            EnetHost::Send(client.peer, Value{otherId, key, value});
        EnetHost::Send(other.peer, Spawn{id, *userId, {}});
    }
    OnClientJoined.Raise(id, *userId);
}

void NetcodeServer::Leave(ENetPeer* peer) {
    const auto id = static_cast<ClientId>(reinterpret_cast<uintptr_t>(peer->data));
    // Taken out first, so ClientCount no longer includes the client when OnClientLeft is raised,
    // while the node keeps the user id for that event.
    const auto node = m_Transport->clients.extract(id);
    // A client that was never admitted was never announced, so it goes without a message or an
    // event.
    if (node.empty() || !node.mapped().object)
        return;
    ToOthers(id, Despawn{id});
    OnClientLeft.Raise(id, node.mapped().object->userId);
}

// Skips clients that are not approved; they receive the state as it stands when Admit lets them
// in.
void NetcodeServer::ToOthers(ClientId owner, const Message& message) {
    for (const auto& [id, client] : m_Transport->clients) {
        if (id != owner && client.object)
            EnetHost::Send(client.peer, message);
    }
}

} // namespace Quarn::Netcode
