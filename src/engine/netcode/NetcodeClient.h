#pragma once

#include "core/Event.h"
#include "engine/netcode/NetMessage.h"

#include <chrono>
#include <memory>
#include <string>

namespace Quarn::Netcode {

/// What happened to a key of a networked dictionary.
enum class DictionaryChange { Add, Value, Remove, Clear };

/// One networked object per client of the game server, named by its owner's client id.
struct NetworkObject {
    ClientId owner = 0;
    /// Given by the server at the spawn; the matchmaker id of the owner.
    std::string userId;
    Dictionary dictionary;
};

struct TransportOptions {
    /// Without an answer for this long the connection counts as lost.
    std::chrono::milliseconds timeout{5000};
    /// Drops this share of the packets that arrive, to try out a poor network.
    double dropIncoming = 0;
};

/// A client of one game server over UDP. Nothing happens between calls: `Poll` on the main thread delivers every
/// event. Values are sent reliably and in order.
class NetcodeClient {
public:
    explicit NetcodeClient(TransportOptions options = {});
    NetcodeClient(const NetcodeClient&) = delete;
    NetcodeClient& operator=(const NetcodeClient&) = delete;
    ~NetcodeClient();

    /// Starts a connection; `payload` goes to the server for approval. A running one is stopped first.
    void Connect(const std::string& ip, int port, Bytes payload);
    /// Ends the connection, despawning every object but raising no `OnDisconnected`.
    void Stop();
    void Poll();

    bool IsStarted() const;
    bool IsConnected() const;
    /// None until approved.
    std::optional<ClientId> LocalClientId() const;
    /// Seconds on the server's clock, never going back; 0 before approval.
    double NetworkTime() const;

    const std::map<ClientId, NetworkObject>& Objects() const { return m_Objects; }

    /// The local object's dictionary. The change is raised here too, as it is on every other client.
    void SetValue(const std::string& key, Bytes value);
    void RemoveValue(const std::string& key);
    void ClearValues();
    /// The local object's pose value, handed to everyone else.
    void SubmitValue(const std::string& key, PoseValue value);

    /// Once the server approved the payload.
    Event<> OnConnected;
    /// On a loss, a refusal or a time-out, after every object was despawned.
    Event<> OnDisconnected;
    Event<ClientId> OnSpawned;
    /// Owner and user id of an object that is gone.
    Event<ClientId, std::string> OnDespawned;
    /// Owner, change, key (empty for Clear) and value (empty unless Add or Value).
    Event<ClientId, DictionaryChange, std::string, Bytes> OnDictionaryChanged;
    Event<ClientId, std::string, PoseValue> OnValue;

private:
    struct Transport;

    void Handle(const Message& message);
    void Lose();
    void DespawnAll();
    void Send(const Message& message);
    void ApplyDictionary(ClientId owner, DictionaryChange change, const std::string& key, Bytes value);

    TransportOptions m_Options;
    std::unique_ptr<Transport> m_Transport;
    std::optional<ClientId> m_ClientId;
    std::map<ClientId, NetworkObject> m_Objects;
    double m_ServerTimeAtWelcome = 0;
    std::chrono::steady_clock::time_point m_LocalTimeAtWelcome;
    mutable double m_LastTime = 0;
};

} // namespace Quarn::Netcode
