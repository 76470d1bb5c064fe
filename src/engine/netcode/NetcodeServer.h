#pragma once

#include "core/ConcurrentQueue.h"
#include "core/Event.h"
#include "engine/netcode/NetMessage.h"
#include "engine/netcode/NetcodeClient.h"

#include <functional>
#include <memory>
#include <string>

struct _ENetPeer; // NOLINT(bugprone-reserved-identifier): the network library's own name

namespace Quarn::Netcode {

/// The server side of a game session: it approves clients, spawns one object per client, takes writes only from an
/// object's owner and hands them to everyone else, and brings late joiners up to date. `Poll` does all the work.
class NetcodeServer {
public:
    /// Gives the user id of an approved client, or none to refuse it. Safe to call from any thread, once.
    using Decision = std::function<void(std::optional<std::string> userId)>;
    using Approver = std::function<void(ClientId, const Bytes& payload, Decision decide)>;

    NetcodeServer(Approver approver, TransportOptions options = {});
    NetcodeServer(const NetcodeServer&) = delete;
    NetcodeServer& operator=(const NetcodeServer&) = delete;
    ~NetcodeServer();

    /// On loopback; port 0 takes a free one. Throws std::runtime_error when the port is taken.
    void Start(int port = 0);
    void Stop();
    void Poll();

    bool IsRunning() const;
    int Port() const { return m_Port; }
    size_t ClientCount() const;
    /// Seconds since the start.
    double Time() const;

    Event<ClientId, std::string> OnClientJoined;
    Event<ClientId, std::string> OnClientLeft;

private:
    struct Client;
    struct Transport;

    void Receive(_ENetPeer* peer, const Message& message);
    void Admit(ClientId id, std::optional<std::string> userId);
    void Leave(_ENetPeer* peer);
    void ToOthers(ClientId owner, const Message& message);

    Approver m_Approver;
    TransportOptions m_Options;
    std::unique_ptr<Transport> m_Transport;
    int m_Port = 0;
    std::chrono::steady_clock::time_point m_Started;
    // Decisions may come from other threads; they are taken in at the next poll.
    std::shared_ptr<ConcurrentQueue<std::pair<ClientId, std::optional<std::string>>>> m_Decisions;
};

} // namespace Quarn::Netcode
