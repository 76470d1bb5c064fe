#pragma once

#include "app/state/interfaces/IMatchmakerManager.h"
#include "collaboration/matchmaker/MatchmakerPlayerClient.h"
#include "core/ConcurrentQueue.h"

#include <functional>
#include <memory>

namespace Quarn {

/// Asks the matchmaker for the voice service's tokens. Callbacks come on the main thread with the finished task.
class IChatClientManager {
public:
    virtual ~IChatClientManager() = default;

    virtual void RequestLoginCredentialsAsync(std::function<void(const Task<VoiceLoginCredentials>&)> callback) = 0;
    virtual void RequestChannelCredentialsAsync(bool joinMuted,
                                                std::function<void(const Task<VoiceChannelCredentials>&)> callback) = 0;
    /// A token that mutes the user for everybody when `muted`, else one that unmutes them.
    virtual void RequestMuteUnmuteSelfCredentialsAsync(bool muted,
                                                       std::function<void(const Task<VoiceCredentials>&)> callback) = 0;
};

/// The signed-in user's matchmaker client, with every event carried over to the main thread in the order it came.
class MatchmakerManager final : public IMatchmakerManager, public IChatClientManager {
public:
    /// Makes a client for the local services, or for the chosen cloud.
    using ClientFactory = std::function<std::unique_ptr<IMatchmakerPlayerClient>(bool connectToLocalServer)>;

    /// `mainThread` is drained on the main thread, such as the scene's.
    MatchmakerManager(ClientFactory factory, std::shared_ptr<WorkQueue> mainThread);
    ~MatchmakerManager() override;

    void Connect(const std::string& accessToken, bool connectToLocalServer) override;
    void JoinRoom(const std::string& roomId) override;
    void LeaveRoom() override;
    void MonitorRooms(const std::vector<std::string>& roomIds) override;
    void Disconnect() override;
    bool IsLobbyConnecting() const override;
    bool IsConnected() const { return m_PlayerClient != nullptr; }

    void RequestLoginCredentialsAsync(std::function<void(const Task<VoiceLoginCredentials>&)> callback) override;
    void RequestChannelCredentialsAsync(bool joinMuted,
                                        std::function<void(const Task<VoiceChannelCredentials>&)> callback) override;
    void RequestMuteUnmuteSelfCredentialsAsync(bool muted,
                                               std::function<void(const Task<VoiceCredentials>&)> callback) override;

    /// The room stream named the user's session, which the voice channel needs.
    Event<> OnRoomIdentity;
    /// The room's game server, or none when the room was left.
    Event<std::optional<NetcodeServerInfo>> OnNetcodeAllocation;

private:
    void OnMainThread(std::function<void()> work);
    template <class T>
    void Complete(Task<T> task, std::function<void(const Task<T>&)> callback);

    ClientFactory m_Factory;
    std::shared_ptr<WorkQueue> m_MainThread;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::unique_ptr<IMatchmakerPlayerClient> m_PlayerClient;
    Subscriptions m_ClientEvents;
    CancellationSource m_ChatActionTokenCancellation;
    CancellationSource m_ChatLoginTokenCancellation;
};

} // namespace Quarn
