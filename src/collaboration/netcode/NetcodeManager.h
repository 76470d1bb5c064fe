#pragma once

#include "app/state/interfaces/IMatchmakerManager.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "engine/netcode/NetcodeClient.h"

#include <exception>
#include <map>
#include <optional>

namespace Quarn {

class NetworkUser;
class Scene;
class SceneObject;

/// The connection to the room's game server. It makes a `NetworkUser` for each participant the server announces,
/// and when the connection is lost it starts again at once, until told to disconnect; a connection that cannot even
/// start, such as one to an address that does not resolve, is tried again after waits that grow from 1 s to 30 s.
/// Main thread only.
class NetcodeManager {
public:
    /// The users' objects go under `parent`; the connection is polled at the start of every frame.
    NetcodeManager(Scene& scene, SceneObject& parent, Netcode::TransportOptions options = {});
    ~NetcodeManager();

    /// Always restarts the client: each allocation brings a new payload.
    void Connect(const std::string& ip, int port, Netcode::Bytes payload);
    /// Stops a connected or a connecting client; it does not start again by itself.
    void Disconnect();

    const ConnectionStatusDetails& ConnectionStatus() const { return m_Status; }
    Netcode::NetcodeClient& Client() { return m_Client; }

    Event<ConnectionStatusDetails> OnStatusChanged;

private:
    void Start();
    void SetStatus(MultiplayerConnectionStatus status, std::exception_ptr error = {});
    void Spawn(Netcode::ClientId owner);
    void Despawn(Netcode::ClientId owner);

    static constexpr double k_FirstRetry = 1;
    static constexpr double k_LongestRetry = 30;

    Netcode::NetcodeClient m_Client;
    Scene* m_Scene = nullptr;
    SceneObject& m_Parent;
    /// When a connection that could not start is tried again, in unscaled scene seconds.
    std::optional<double> m_RetryAt;
    int m_Failures = 0;
    ConnectionStatusDetails m_Status;
    std::string m_Ip;
    int m_Port = 0;
    Netcode::Bytes m_Payload;
    std::map<Netcode::ClientId, Handle<NetworkUser>> m_Users;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
