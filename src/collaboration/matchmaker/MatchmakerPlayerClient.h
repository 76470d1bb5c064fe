#pragma once

#include "collaboration/matchmaker/MatchmakerTypes.h"
#include "core/Cancellation.h"
#include "core/Event.h"
#include "core/Task.h"
#include "syncmodel/remote/CallInvoker.h"
#include "syncmodel/remote/GrpcUtils.h"

#include <memory>
#include <mutex>
#include <set>

namespace Quarn {

struct DeploymentSettings;
enum class CloudEnvironment;
namespace RegionUtils {
enum class Provider;
}

/// The signed-in user's side of the matchmaker's player service: the room-list stream, the stream of the room the
/// user is in, and the voice tokens. Its events come from the threads that read the streams.
class IMatchmakerPlayerClient {
public:
    virtual ~IMatchmakerPlayerClient() = default;

    virtual void MonitorRooms(const std::vector<std::string>& roomIds) = 0;
    virtual void SetAccessToken(std::string token) = 0;
    virtual void JoinRoom(const std::string& roomId) = 0;
    virtual void LeaveRoom() = 0;
    /// From the opening of a room-list stream until its first answer or its end.
    virtual bool IsLobbyConnecting() const = 0;
    virtual Task<VoiceLoginCredentials> RequestVoiceLoginCredentialsAsync(const CancellationToken& token) = 0;
    virtual Task<VoiceChannelCredentials> RequestVoiceChannelCredentialsAsync(bool joinMuted,
                                                                              const CancellationToken& token) = 0;
    /// A token that mutes the user for everybody, or that unmutes them.
    virtual Task<VoiceCredentials> RequestMuteSelfCredentialsAsync(bool muted, const CancellationToken& token) = 0;

    /// The room stream named the user's session in the room, which the voice channel's tokens need.
    ConcurrentEvent<> OnRoomIdentity;
    ConcurrentEvent<std::optional<NetcodeServerInfo>> OnNetcodeAllocation;
    ConcurrentEvent<PlayerListChangedEventArgs> OnPlayerListChanged;
    ConcurrentEvent<ConnectionStatusDetails> OnRoomConnectionStatusChanged;
    ConcurrentEvent<ConnectionStatusDetails> OnLobbyConnectionStatusChanged;
};

class MatchmakerPlayerClient final : public IMatchmakerPlayerClient {
public:
    /// `endpoint` is an absolute URI such as "http://127.0.0.1:10042". Throws std::invalid_argument
    /// ("Invalid URL provided") for anything else.
    explicit MatchmakerPlayerClient(const std::string& endpoint);
    /// Leaves the room, closes both streams and waits for their threads.
    ~MatchmakerPlayerClient() override;

    void MonitorRooms(const std::vector<std::string>& roomIds) override;
    void SetAccessToken(std::string token) override;
    std::string AccessToken() const;
    void JoinRoom(const std::string& roomId) override;
    void LeaveRoom() override;
    bool IsLobbyConnecting() const override;
    std::optional<std::string> CurrentRoomId() const;

    Task<VoiceLoginCredentials> RequestVoiceLoginCredentialsAsync(const CancellationToken& token) override;
    Task<VoiceChannelCredentials> RequestVoiceChannelCredentialsAsync(bool joinMuted,
                                                                      const CancellationToken& token) override;
    Task<VoiceCredentials> RequestMuteSelfCredentialsAsync(bool muted, const CancellationToken& token) override;

    /// How long leaving a room may keep the caller waiting for the matchmaker.
    static constexpr std::chrono::seconds k_LeaveDeadline{2};

private:
    struct Shared;
    class StreamReader;

    void RefreshMonitoredRooms();
    void LeaveRoomInternal();

    std::shared_ptr<Shared> m_Shared;
    std::unique_ptr<StreamReader> m_CurrentRoomConnection;
    std::optional<std::string> m_CurrentRoomId;
    std::unique_ptr<StreamReader> m_LobbyConnection;
    std::set<std::string> m_ClientMonitoredRoomIds;
    std::set<std::string> m_AllMonitoredRoomIds;
};

namespace PlayerClientBuilder {

/// The matchmaker's address for the environment: MORVANE_CLOUD itself for `Other`.
std::string GetMatchmakerEndpoint(const DeploymentSettings& settings, RegionUtils::Provider provider,
                                  CloudEnvironment environment);

std::unique_ptr<MatchmakerPlayerClient> CreateClient(const DeploymentSettings& settings, RegionUtils::Provider provider,
                                                     CloudEnvironment environment);

} // namespace PlayerClientBuilder

} // namespace Quarn
