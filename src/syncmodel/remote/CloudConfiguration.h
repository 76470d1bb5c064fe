#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

struct DeploymentSettings;

/// Which deployment of the cloud services is meant. `Other` is a custom address.
enum class CloudEnvironment { Other, Local, Test, Staging, Production };

namespace RegionUtils {

/// The global cloud, or the one that serves mainland China.
enum class Provider { GCP, Tencent };

} // namespace RegionUtils

/// The names appear in the preferences and in the name of the data folder.
std::string_view ToString(CloudEnvironment environment);
std::string_view ToString(RegionUtils::Provider provider);

namespace CloudConfiguration {

/// The value of MORVANE_CLOUD.
std::optional<std::string> GetEnvFromSystemEnv();

/// What MORVANE_CLOUD asks for: a URL means `Other`, a name in any case or a number means that environment, and
/// anything else means `Production`.
CloudEnvironment GetEnvironment();

/// The base URL of one service. `port` and `service` count only for `Local`, `subdomain` only elsewhere.
/// Throws std::out_of_range for `Other`, whose address is the custom URL.
std::string GetServiceAddress(const DeploymentSettings& settings, RegionUtils::Provider provider,
                              CloudEnvironment environment, std::string_view subdomain, int port,
                              std::string_view service);

} // namespace CloudConfiguration

} // namespace Quarn
