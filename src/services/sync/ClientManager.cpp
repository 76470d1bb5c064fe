#include "services/sync/ClientManager.h"

#include "services/sync/EndpointProbe.h"
#include "syncmodel/remote/GrpcUtils.h"
#include "syncmodel/remote/Logger.h"
#include "syncmodel/remote/MorvaneGrpcUtils.h"
#include "syncmodel/remote/RpcException.h"

#include <fmt/format.h>
#include <grpc/compression.h>
#include <grpcpp/channel.h>

#include <algorithm>
#include <stdexcept>

namespace Quarn {

using namespace std::chrono_literals;
using Morvane::SyncAgent;

namespace {

constexpr int k_MaxMessageLength = 128 * 1024 * 1024;
constexpr auto k_CloudKeepAliveInterval = 10s;
constexpr auto k_KeepAliveTimeout = 5s;

/// A stream that ends sooner than this counts as refused. After two in a row we pause for as long before the next.
constexpr auto k_ShortestHealthyStream = 1s;
constexpr auto k_FirstConnectionWait = 2500ms;
/// The waits before the update stream is reopened after a failure grow from the first to the longest.
constexpr std::chrono::milliseconds k_FirstReopenWait = 1s;
constexpr std::chrono::milliseconds k_LongestReopenWait = 30s;

ChannelOptions DefaultChannelOptions(const Morvane::HealthCheckResponse& serverInfo) {
    const int serverLimit = serverInfo.settings().maxsendmessagelength();
    return {{"grpc.max_receive_message_length", serverLimit != 0 ? serverLimit : k_MaxMessageLength},
            {"grpc.max_send_message_length", k_MaxMessageLength},
            {"grpc.default_compression_algorithm", GRPC_COMPRESS_GZIP},
            {"grpc.default_compression_level", GRPC_COMPRESS_LEVEL_MED}};
}

ChannelOptions StreamingChannelOptions(const QuarnProjectHost& host) {
    return GrpcUtils::BuildClientKeepAliveOptions(host.IsCloudServer() ? k_CloudKeepAliveInterval
                                                                       : MorvaneGrpcUtils::DefaultKeepAliveInterval,
                                                  k_KeepAliveTimeout);
}

} // namespace

ClientManager::ClientManager(QuarnProjectHost host, ServiceCallInvoker invoker, std::filesystem::path programData)
    : m_Host(std::move(host)), m_Invoker(std::move(invoker)), m_ProgramData(std::move(programData)) {}

ClientManager::~ClientManager() {
    Release();
}

void ClientManager::Connect(const CancellationToken& token, Duration timeout) {
    if (m_Client)
        throw std::logic_error("The sync client is already connected");

    Logger::Info("Connecting to Syncing Service...");
    auto [address, serverInfo] = ProbeEndpoints(m_Host, m_ProgramData, timeout, token);
    m_Address = std::move(address);
    m_ServerInfo = std::move(serverInfo);
    const auto channel = GrpcUtils::CreateChannel(m_Address, m_Host.IsTlsEnabled, DefaultChannelOptions(m_ServerInfo));
    // The system's gRPC now and then fails the first connection of a new channel at once, although the probe has just
    // reached the same address, and the calls made before its next attempt would fail with it. That attempt comes
    // after a back-off of about a second, within this wait; a server that has really gone fails the calls as before.
    channel->WaitForConnected(std::chrono::system_clock::now() + k_FirstConnectionWait);
    m_Client = SyncAgent::NewStub(channel);
}

void ClientManager::Observe(const Morvane::ObserveRequest& request) {
    const std::lock_guard lock(m_ObserveMutex);
    if (m_ObserveLoop.IsValid())
        return;
    m_ObserveCancellation = CancellationSource();
    // The loop may use `this` because it is never abandoned: all its waits can be cancelled, and `Release` joins it.
    m_ObserveLoop = RunOnThread(
        "sync-observe", [this, request, token = m_ObserveCancellation.Token()] { RunObserveLoop(request, token); });
}

void ClientManager::Release() {
    const std::lock_guard lock(m_ObserveMutex);
    if (!m_ObserveLoop.IsValid())
        return;

    Logger::Info("Observe Completed");
    m_ObserveCancellation.Cancel();
    m_ObserveLoop.Wait();
    if (m_ObserveLoop.IsFaulted())
        Logger::Warn("Not all tasks exited cleanly : " + ErrorMessage(m_ObserveLoop.Error()));
    m_ObserveLoop = {};
}

void ClientManager::RunObserveLoop(const Morvane::ObserveRequest& request, const CancellationToken& token) const {
    bool wasRefused = false;
    auto wait = k_FirstReopenWait;
    while (!token.IsCancelled()) {
        const auto start = std::chrono::steady_clock::now();
        try {
            ReadOneStream(request, token);
        } catch (const RpcException& error) {
            // A network that went away comes back; a refusal of the project does not.
            if (token.IsCancelled() || !GrpcUtils::IsTransientException(error))
                throw;
            Logger::Warn(fmt::format("The project's update stream failed ({}); reopening it in {} s", error.what(),
                                     std::chrono::duration_cast<std::chrono::seconds>(wait).count()));
            token.Sleep(wait);
            wait = std::min(wait * 2, k_LongestReopenWait);
            continue;
        }
        wait = k_FirstReopenWait;
        const bool isRefused = std::chrono::steady_clock::now() - start < k_ShortestHealthyStream;
        if (isRefused && wasRefused)
            token.Sleep(k_ShortestHealthyStream);
        wasRefused = isRefused;
    }
}

void ClientManager::ReadOneStream(const Morvane::ObserveRequest& request, const CancellationToken& token) const {
    SyncAgent::Stub stub(GrpcUtils::CreateChannel(m_Address, m_Host.IsTlsEnabled, StreamingChannelOptions(m_Host)));
    m_Invoker.CreateCall(token).Unary(stub, &SyncAgent::Stub::HealthCheck, {});

    auto call = m_Invoker.CreateCall(token);
    const auto reader = stub.Observe(call.Context(), request);
    StreamEventNotify.Raise(ConnectionStatus::Connected);
    try {
        call.ReadAll<Morvane::ObserveNotification>(
            *reader, [this](const auto& notification) { ObserveEventNotify.Raise(notification); });
    } catch (...) {
        StreamEventNotify.Raise(ConnectionStatus::Disconnected);
        throw;
    }
    StreamEventNotify.Raise(ConnectionStatus::Disconnected);
}

} // namespace Quarn
