/*
 * Races a health check against every address of a host, each in its own task, and keeps the first
 * success. The tasks share a cancellation source, tripped by the caller's token, the timeout or
 * the first success, and a task source that holds the winning reply. When no probe wins, their
 * errors are gathered and nested in one ConnectionException.
 */
#include "services/sync/EndpointProbe.h"

#include "core/Task.h"
#include "platform/Files.h"
#include "services/sync/ConnectionException.h"
#include "syncmodel/account/QuarnProjectHost.h"
#include "syncmodel/remote/GrpcUtils.h"
#include "syncmodel/remote/PlatformUtils.h"
#include "syncmodel/remote/RpcCall.h"
#include "syncmodel/storage/ProtobufVersioning.h"

#include "SyncAgent.grpc.pb.h"

#include <fmt/format.h>
#include <grpcpp/channel.h>
#include <nlohmann/json.hpp>

namespace Quarn {

namespace {

/// What servers were before they stated a version.
constexpr DataVersion k_FirstVersion{1, 0, 0, 0};

std::string LocalServiceAddress(const std::filesystem::path& programData) {
    try {
        const auto path = PlatformUtils::InitProgramData(programData) / ".syncServiceInfo.json";
        const auto text = ReadFile(path);
        if (!text)
            throw std::runtime_error(fmt::format("'{}' does not exist", path.string()));
        return fmt::format("127.0.0.1:{}", nlohmann::json::parse(*text).at("internalPort").get<int>());
    } catch (const std::exception&) {
        // A missing file, malformed JSON and an absent port all end here, so callers see one
        // exception type.
        std::throw_with_nested(ConnectionException("Local sync service may not be running."));
    }
}

/// The call carries none of our headers: whoever answers at an address is not yet known to be the server.
Morvane::HealthCheckResponse CheckHealth(const std::string& address, bool useTls, const CancellationToken& token) {
    Morvane::SyncAgent::Stub stub(GrpcUtils::CreateChannel(address, useTls));
    auto reply = RpcCall({}, token).Unary(stub, &Morvane::SyncAgent::Stub::HealthCheck, {});
    if (!reply.has_serverversion())
        *reply.mutable_serverversion() = k_FirstVersion.ToData();
    if (!reply.has_protocolversion())
        *reply.mutable_protocolversion() = k_FirstVersion.ToData();
    // A mutable accessor creates an absent submessage with default fields and leaves a present one
    // as it is.
    reply.mutable_capabilities();
    reply.mutable_settings();
    return reply;
}

} // namespace

ReachedEndpoint ProbeEndpoints(const QuarnProjectHost& host, const std::filesystem::path& programData, Duration timeout,
                               const CancellationToken& token) {
    const auto addresses = host.IsLocalService ? std::vector{LocalServiceAddress(programData)} : host.EndpointAddresses;

    const CancellationSource race(token);
    race.CancelAfter(timeout);
    const TaskSource<ReachedEndpoint> winner;
    std::vector<Task<>> probes;
    for (const auto& address : addresses) {
        probes.push_back(RunTask([address, useTls = host.IsTlsEnabled, race, winner] {
            // The result is stored before the others are cancelled. If the check throws, neither
            // happens and the other probes go on.
            winner.SetResult(ReachedEndpoint{address, CheckHealth(address, useTls, race.Token())});
            race.Cancel();
        }));
    }
    WhenAll(probes).Wait();
    // The caller's token also trips the race, so without this check its cancellation would be
    // reported as a timeout.
    token.ThrowIfCancelled();
    if (winner.GetTask().IsDone())
        return winner.GetTask().Take();

    const ConnectionException failure(
        fmt::format("Connection to the server [{}] failed, none of the following addresses could be reached: [{}]",
                    host.ServerName, fmt::join(addresses, ", ")));
    if (probes.empty())
        throw failure;

    std::vector<std::exception_ptr> errors;
    for (const auto& probe : probes) {
        const RpcException timedOut(grpc::DEADLINE_EXCEEDED, "The server did not answer in time");
        // With the caller's token and a winner ruled out above, only the timeout can have
        // cancelled a probe.
        errors.push_back(probe.IsCancelled() ? std::make_exception_ptr(timedOut) : probe.Error());
    }
    try {
        // Thrown just to be caught, because throw_with_nested nests the exception that is being
        // handled.
        throw AggregateError(std::move(errors));
    } catch (const AggregateError&) {
        std::throw_with_nested(failure);
    }
}

} // namespace Quarn
