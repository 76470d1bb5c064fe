#pragma once

#include "core/Cancellation.h"
#include "syncmodel/remote/RetryPolicy.h"
#include "syncmodel/remote/RpcException.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grpc {
class Channel;
}

namespace Quarn {

struct Uri;

using ChannelPtr = std::shared_ptr<grpc::Channel>;

struct ChannelOption {
    std::string name;
    int value = 0;

    bool operator==(const ChannelOption&) const = default;
};

using ChannelOptions = std::vector<ChannelOption>;

/// What every gRPC client of the program shares. Safe on any thread.
namespace GrpcUtils {

inline constexpr std::array TransientErrorCodes{grpc::DEADLINE_EXCEEDED, grpc::INTERNAL, grpc::UNAVAILABLE,
                                                grpc::UNKNOWN, grpc::ABORTED};

/// Uses TLS for "https" and plain transport for any other scheme. The path is ignored. TLS trusts the system's roots
/// and those of `TrustedAuthorities`.
ChannelPtr CreateChannel(const Uri& uri, const ChannelOptions& options = {});
/// `target` is "host:port".
ChannelPtr CreateChannel(const std::string& target, bool useTls, const ChannelOptions& options = {});

/// The "host:port" that a URI stands for.
std::string ChannelTarget(const Uri& uri);

ChannelOptions BuildClientKeepAliveOptions(std::chrono::milliseconds keepAliveInterval,
                                           std::chrono::milliseconds acknowledgmentTimeout);

/// Adds nothing for an empty token.
CallMetadata& AddAuthorizationHeader(CallMetadata& metadata, std::string_view accessToken);

/// Adds the value of MORVANE_TRACE, if any, and an id that all calls of this process share.
CallMetadata& AddTraceHeaders(CallMetadata& metadata);

/// Whether the same call might succeed a little later.
bool IsTransientException(const RpcException& error);

/// Told of each retry: its number from 1, the failure, and the wait that follows.
using RetryCallback = std::function<void(int, const RpcException&, RetryPolicy::Delay)>;

/// Runs `attempt` until it returns, waiting between transient failures as the policy says. Throws
/// RpcAbandonedException when the policy runs out; every other error passes unchanged. Cancelling ends a wait.
void Retry(const RetryPolicy::RetryDelayBuilder& retryPolicy, const std::function<void()>& attempt,
           const RetryCallback& onError, const CancellationToken& token);

/// `Retry` for an action with a result. It blocks, so call it from background work.
template <class Action>
auto Execute(const RetryPolicy::RetryDelayBuilder& retryPolicy, const Action& action, const RetryCallback& onError,
             const CancellationToken& token) {
    std::optional<decltype(action())> result;
    Retry(
        retryPolicy, [&] { result.emplace(action()); }, onError, token);
    return std::move(*result);
}

} // namespace GrpcUtils

} // namespace Quarn
