#pragma once

#include "app/state/interfaces/IMatchmakerManager.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "engine/netcode/NetcodeClient.h"

#include <map>

namespace Quarn {

class NetworkUser;
class Scene;
class SceneObject;

/// The connection to the room's game server. It makes a `NetworkUser` for each participant the server announces,
/// and when the connection is lost it starts again at once, until told to disconnect. Main thread only.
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
    void SetStatus(MultiplayerConnectionStatus status);
    void Spawn(Netcode::ClientId owner);
    void Despawn(Netcode::ClientId owner);

    Netcode::NetcodeClient m_Client;
    SceneObject& m_Parent;
    ConnectionStatusDetails m_Status;
    std::string m_Ip;
    int m_Port = 0;
    Netcode::Bytes m_Payload;
    std::map<Netcode::ClientId, Handle<NetworkUser>> m_Users;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
