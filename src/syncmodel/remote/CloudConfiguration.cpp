/*
 * Picks the cloud environment from an environment variable and works out the base URL of a service
 * in it. GetEnvironment turns the variable's text into an enum value, and GetServiceAddress takes
 * such a value along with the deployment settings. The table of environment names serves both
 * ways: ToString reads it by enum value, and GetEnvironment searches it for a match.
 */
#include "syncmodel/remote/CloudConfiguration.h"

#include "core/Text.h"
#include "core/Uri.h"
#include "platform/DeploymentSettings.h"
#include "platform/Environment.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace Quarn {

namespace {

// The enum's value is the index here, so the order must be that of CloudEnvironment; otherwise
// names would stand for the wrong environments.
constexpr std::array<std::string_view, 5> k_EnvironmentNames{"Other", "Local", "Test", "Staging", "Production"};
constexpr std::array<std::string_view, 2> k_ProviderNames{"GCP", "Tencent"};

} // namespace

std::string_view ToString(CloudEnvironment environment) {
    return k_EnvironmentNames.at(static_cast<std::size_t>(environment));
}

std::string_view ToString(RegionUtils::Provider provider) {
    return k_ProviderNames.at(static_cast<std::size_t>(provider));
}

std::optional<std::string> CloudConfiguration::GetEnvFromSystemEnv() {
    return ReadEnvironment("MORVANE_CLOUD");
}

CloudEnvironment CloudConfiguration::GetEnvironment() {
    const std::string value(Trim(GetEnvFromSystemEnv().value_or("")));
    if (Uri::Parse(value))
        return CloudEnvironment::Other;
    for (std::size_t index = 0; index < k_EnvironmentNames.size(); ++index) {
        // "staging" and "3" both give Staging, whose index is 3. A number above 4 equals no index
        // and so ends as Production.
        if (EqualsIgnoringCase(value, k_EnvironmentNames[index]) || ParseNumber<std::size_t>(value) == index)
            return static_cast<CloudEnvironment>(index);
    }
    return CloudEnvironment::Production;
}

std::string CloudConfiguration::GetServiceAddress(const DeploymentSettings& settings, RegionUtils::Provider provider,
                                                  CloudEnvironment environment, std::string_view subdomain, int port,
                                                  std::string_view service) {
    // Nothing but the separator comes between subdomain and domain, so it has to bring its own
    // dots: Production passes a bare one, Test and Staging a label from the settings.
    const auto cloudAddress = [&](std::string_view separator) {
        const bool isChina = provider == RegionUtils::Provider::Tencent;
        return fmt::format("https://{}{}{}", subdomain, separator,
                           isChina ? settings.cloud.chinaDomain : settings.cloud.globalDomain);
    };
    switch (environment) {
    case CloudEnvironment::Local:
        return fmt::format("http://{}:{}", ReplaceAll(settings.local.hostPattern, "{service}", service), port);
    case CloudEnvironment::Test:
        return cloudAddress(settings.cloud.testLabel);
    case CloudEnvironment::Staging:
        return cloudAddress(settings.cloud.stagingLabel);
    case CloudEnvironment::Production:
        return cloudAddress(".");
    case CloudEnvironment::Other:
        break;
    }
    // Reached for Other and for a value outside the enum, since the switch has no default.
    throw std::out_of_range("A custom cloud environment has no service addresses of its own");
}

} // namespace Quarn
