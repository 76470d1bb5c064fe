#include "syncmodel/remote/GrpcUtils.h"

#include "core/Crypto.h"
#include "core/Text.h"
#include "core/Uri.h"
#include "platform/Environment.h"
#include "platform/http/TrustedAuthorities.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <algorithm>

namespace Quarn::GrpcUtils {

namespace {

constexpr int k_HttpsPort = 443;
constexpr std::size_t k_TraceIdBytes = 16;

/// The system's roots, or those and the further authorities that the platform names.
std::shared_ptr<grpc::ChannelCredentials> TlsCredentials() {
    grpc::SslCredentialsOptions options;
    if (auto authorities = TrustedAuthorities())
        options.pem_root_certs = std::move(*authorities);
    return grpc::SslCredentials(options);
}

} // namespace

ChannelPtr CreateChannel(const Uri& uri, const ChannelOptions& options) {
    return CreateChannel(ChannelTarget(uri), uri.scheme == "https", options);
}

ChannelPtr CreateChannel(const std::string& target, bool useTls, const ChannelOptions& options) {
    grpc::ChannelArguments arguments;
    // Channels to one address would otherwise share a connection, and with it the back-off after an outage: a new
    // channel would fail at once although the server has come back.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    for (const auto& [name, value] : options)
        arguments.SetInt(name, value);
    return grpc::CreateCustomChannel(target, useTls ? TlsCredentials() : grpc::InsecureChannelCredentials(), arguments);
}

std::string ChannelTarget(const Uri& uri) {
    // gRPC dials 443 when the target names no port, whatever the transport.
    if (uri.scheme == "http" && !uri.port)
        return uri.host + ":80";
    return uri.scheme == "https" && uri.port == k_HttpsPort ? uri.host : uri.Authority();
}

ChannelOptions BuildClientKeepAliveOptions(std::chrono::milliseconds keepAliveInterval,
                                           std::chrono::milliseconds acknowledgmentTimeout) {
    const auto interval = static_cast<int>(keepAliveInterval.count());
    return {{"grpc.keepalive_time_ms", interval},
            {"grpc.http2.min_time_between_pings_ms", interval - 1},
            {"grpc.keepalive_timeout_ms", static_cast<int>(acknowledgmentTimeout.count())},
            {"grpc.http2.max_pings_without_data", 0},
            {"grpc.keepalive_permit_without_calls", 1}};
}

CallMetadata& AddAuthorizationHeader(CallMetadata& metadata, std::string_view accessToken) {
    if (!accessToken.empty())
        metadata.emplace_back("Authorization", "Bearer " + std::string(accessToken));
    return metadata;
}

CallMetadata& AddTraceHeaders(CallMetadata& metadata) {
    static const std::string s_ClientTraceId = RandomHex(k_TraceIdBytes);
    if (auto trace = ReadEnvironment("MORVANE_TRACE"))
        metadata.emplace_back("X-Morvane-Trace", std::move(*trace));
    metadata.emplace_back("X-Morvane-ClientTrace", s_ClientTraceId);
    return metadata;
}

bool IsTransientException(const RpcException& error) {
    // A call that we cancelled ourselves has this detail; any other was dropped on the way.
    if (error.StatusCode() == grpc::CANCELLED)
        return !EqualsIgnoringCase(error.Detail(), "Cancelled");
    return std::ranges::find(TransientErrorCodes, error.StatusCode()) != TransientErrorCodes.end();
}

void Retry(const RetryPolicy::RetryDelayBuilder& retryPolicy, const std::function<void()>& attempt,
           const RetryCallback& onError, const CancellationToken& token) {
    const auto nextDelay = retryPolicy();
    for (int retry = 1;; ++retry) {
        try {
            return attempt();
        } catch (const RpcException& error) {
            if (!IsTransientException(error))
                throw;
            const auto delay = nextDelay();
            if (!delay)
                throw RpcAbandonedException(error);
            if (onError)
                onError(retry, error, *delay);
            token.Sleep(*delay);
        }
    }
}

} // namespace Quarn::GrpcUtils
