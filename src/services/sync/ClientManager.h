#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "services/sync/ConnectionStatus.h"
#include "syncmodel/account/QuarnProjectHost.h"
#include "syncmodel/remote/ServiceCallInvoker.h"

#include "SyncAgent.grpc.pb.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Quarn {

/// The channels to one sync server: one for fetching, and one on which its notifications arrive.
///
/// Connect first; after that it is safe on any thread.
class ClientManager {
public:
    static constexpr std::chrono::seconds DefaultConnectionTimeout{10};

    ClientManager(QuarnProjectHost host, ServiceCallInvoker invoker, std::filesystem::path programData);
    ~ClientManager();

    /// Finds an endpoint that answers, or throws ConnectionException. It may be tried again until it has succeeded.
    void Connect(const CancellationToken& token, Duration timeout = DefaultConnectionTimeout);

    Morvane::SyncAgent::Stub& Client() const { return *m_Client; }
    const ServiceCallInvoker& Invoker() const { return m_Invoker; }
    const Morvane::HealthCheckResponse& ServerInfo() const { return m_ServerInfo; }

    /// Keeps a notification stream open until `Release`, unless one is. A stream that the server ends is opened
    /// again; one that fails is not.
    void Observe(const Morvane::ObserveRequest& request);

    /// Ends the stream and waits for its thread, so it must not be called by a handler of the events below.
    void Release();

    // Raised on the stream's thread.
    ConcurrentEvent<Morvane::ObserveNotification> ObserveEventNotify;
    ConcurrentEvent<ConnectionStatus> StreamEventNotify;

private:
    void RunObserveLoop(const Morvane::ObserveRequest& request, const CancellationToken& token) const;
    void ReadOneStream(const Morvane::ObserveRequest& request, const CancellationToken& token) const;

    const QuarnProjectHost m_Host;
    const ServiceCallInvoker m_Invoker;
    const std::filesystem::path m_ProgramData;

    std::string m_Address;
    Morvane::HealthCheckResponse m_ServerInfo;
    std::unique_ptr<Morvane::SyncAgent::Stub> m_Client;

    std::mutex m_ObserveMutex;
    CancellationSource m_ObserveCancellation;
    Task<> m_ObserveLoop;
};

} // namespace Quarn
