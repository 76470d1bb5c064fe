/*
 * Keeps one netcode client connected to the last address it was given and mirrors the participants
 * it announces as scene children. The frame's Begin callback first makes a retry that is due and
 * then polls the client. A lost connection goes through Disconnect and Start, whereas a connect
 * call that throws only sets a retry time for that callback to pick up. Incoming values are routed
 * to their user by owner id.
 */
#include "collaboration/netcode/NetcodeManager.h"

#include "collaboration/matchmaker/MatchmakerTypes.h"
#include "collaboration/netcode/NetworkUser.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

NetcodeManager::NetcodeManager(Scene& scene, SceneObject& parent, Netcode::TransportOptions options)
    : m_Client(options), m_Parent(parent) {
    m_Subscriptions += scene.On(FramePhase::Begin, [this, &scene] {
        if (m_RetryAt && scene.Time().unscaledNow >= *m_RetryAt) {
            // Cleared before Start, because a failing Start sets a new time that a later reset
            // would wipe out.
            m_RetryAt.reset();
            Start();
        }
        m_Client.Poll();
    });
    m_Scene = &scene;
    m_Subscriptions += m_Client.OnConnected.Subscribe([this] {
        SetStatus(MultiplayerConnectionStatus::Connected);
        Log::Warning("Connected to netcode");
    });
    m_Subscriptions += m_Client.OnDisconnected.Subscribe([this] {
        Log::Warning("Restarting client... {}", ToString(m_Status.Status));
        // Going through Disconnect lets listeners see the loss before the new attempt, and it
        // zeroes the failure count.
        Disconnect();
        Start();
    });
    m_Subscriptions += m_Client.OnSpawned.Subscribe([this](Netcode::ClientId owner) { Spawn(owner); });
    m_Subscriptions +=
        m_Client.OnDespawned.Subscribe([this](Netcode::ClientId owner, const std::string&) { Despawn(owner); });
    m_Subscriptions +=
        m_Client.OnDictionaryChanged.Subscribe([this](Netcode::ClientId owner, Netcode::DictionaryChange change,
                                                      const std::string& key, const Netcode::Bytes& bytes) {
            if (const auto it = m_Users.find(owner); it != m_Users.end() && it->second)
                it->second->ReceiveDictionary(change, key, bytes);
        });
    m_Subscriptions += m_Client.OnValue.Subscribe(
        [this](Netcode::ClientId owner, const std::string& key, const Netcode::PoseValue& value) {
            if (const auto it = m_Users.find(owner); it != m_Users.end() && it->second)
                it->second->ReceiveValue(key, value);
        });
}

NetcodeManager::~NetcodeManager() {
    // Goes first, so that nothing raised while the client stops can reach the handler that
    // restarts it.
    m_Subscriptions.Clear();
    m_Client.Stop();
    // The scene may have destroyed the objects already.
    for (auto& [owner, user] : std::exchange(m_Users, {})) {
        if (NetworkUser* alive = user.Get()) {
            alive->Detach();
            alive->Owner().DestroyNow();
        }
    }
}

void NetcodeManager::Connect(const std::string& ip, int port, Netcode::Bytes payload) {
    m_Ip = ip;
    m_Port = port;
    m_Payload = std::move(payload);
    Disconnect();
    Start();
}

void NetcodeManager::Start() {
    SetStatus(MultiplayerConnectionStatus::Connecting);
    try {
        m_Client.Connect(m_Ip, m_Port, m_Payload);
        m_Failures = 0;
    } catch (const std::exception& error) {
        // Nothing will come from a connection that never started, so the next attempt is ours to make.
        const double wait = std::min(k_LongestRetry, k_FirstRetry * std::exp2(std::min(m_Failures, 8)));
        // Counted after the wait is worked out, so successive failures wait 1, 2, 4, 8 and 16 s;
        // the sixth would give 32 and is capped at 30.
        ++m_Failures;
        Log::Error("Connecting to netcode failed: {}; trying again in {} s", error.what(), wait);
        // Connecting was set above, so this is a real change and listeners get the error with it;
        // SetStatus drops a repeated status together with its error.
        SetStatus(MultiplayerConnectionStatus::Disconnected, std::current_exception());
        m_RetryAt = m_Scene->Time().unscaledNow + wait;
        return;
    }
    Log::Warning("Connecting to netcode {}", ToString(m_Status.Status));
}

void NetcodeManager::Disconnect() {
    // Without this, a pending retry would undo an explicit disconnect some frames later.
    m_RetryAt.reset();
    m_Failures = 0;
    if (m_Client.IsStarted()) {
        Log::Warning("Disconnecting from netcode {}", ToString(m_Status.Status));
        m_Client.Stop();
    }
    SetStatus(MultiplayerConnectionStatus::Disconnected);
}

void NetcodeManager::SetStatus(MultiplayerConnectionStatus status, std::exception_ptr error) {
    if (m_Status.Status == status)
        return;
    m_Status = {status, std::move(error)};
    OnStatusChanged.Raise(m_Status);
}

void NetcodeManager::Spawn(Netcode::ClientId owner) {
    // `at` throws for an unknown owner, so the client must list the object by the time it raises
    // OnSpawned.
    const auto& object = m_Client.Objects().at(owner);
    SceneObject& child = m_Parent.CreateChild("User " + std::to_string(owner));
    m_Users[owner] = child.Add<NetworkUser>(m_Client, owner, object.userId);
}

void NetcodeManager::Despawn(Netcode::ClientId owner) {
    // Taken out of the map before it is destroyed, so that no later event is routed to a user that
    // is going away.
    const auto node = m_Users.extract(owner);
    NetworkUser* user = node.empty() ? nullptr : node.mapped().Get();
    if (!user)
        return;
    user->Detach();
    user->Owner().DestroyNow();
}

} // namespace Quarn
