#pragma once

#include "core/Cancellation.h"

#include "ServiceModels.pb.h"

#include <filesystem>
#include <string>

namespace Quarn {

struct QuarnProjectHost;

struct ReachedEndpoint {
    std::string address;
    /// With every absent part filled in.
    Morvane::HealthCheckResponse serverInfo;
};

/// Asks all of a host's addresses for their health at once, and takes the first to answer. The local service has one
/// address, which it publishes in `programData`. Throws ConnectionException when none answers in time.
ReachedEndpoint ProbeEndpoints(const QuarnProjectHost& host, const std::filesystem::path& programData, Duration timeout,
                               const CancellationToken& token);

} // namespace Quarn
