#pragma once

#include "core/Cancellation.h"
#include "core/Task.h"
#include "syncmodel/remote/CallInvoker.h"
#include "syncmodel/remote/GrpcUtils.h"

#include <Matchmaker/GameServerService.grpc.pb.h>
#include <memory>
#include <string>
#include <thread>

namespace Quarn {

/// A game server's side of the matchmaker.
class IMatchmakerClient {
public:
    virtual ~IMatchmakerClient() = default;

    /// Registers, and keeps the registration alive until destruction.
    virtual void Start(const std::string& uid, const std::string& ip, int port) = 0;
    /// The player id of a connecting player's session. Fails with "Not registered yet" before `Start`, and with an
    /// `AuthenticationError` for an unknown session.
    virtual std::string AuthorizeClientConnection(const std::string& sessionId) = 0;
};

/// Thrown for a session that the matchmaker does not know.
class AuthenticationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Over a plain channel with no credentials. `AuthorizeClientConnection` may be called from any thread.
class ServerClient final : public IMatchmakerClient {
public:
    static constexpr std::chrono::seconds s_KeepAliveDelay{1};

    ServerClient(const std::string& host, int port);
    ~ServerClient() override;

    void Start(const std::string& uid, const std::string& ip, int port) override;
    std::string AuthorizeClientConnection(const std::string& sessionId) override;

private:
    ChannelPtr m_Channel;
    std::shared_ptr<Morvane::Multiplayer::GameServerService::Stub> m_ServerController;
    CallInvoker m_Invoker{"", {}};
    CancellationSource m_DisposeCancellation;
    std::thread m_KeepAliveTask;
    std::shared_ptr<const std::string> m_Uid;
};

namespace MatchmakerClientBuilder {
std::unique_ptr<IMatchmakerClient> CreateClient(const std::string& host, int port);
}

} // namespace Quarn
