#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

/// A sync server that hosts projects.
struct QuarnProjectHost {
    static constexpr std::string_view k_LocalServiceId = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view k_LocalServiceName = "Local";
    static constexpr std::string_view k_CloudServerName = "Cloud";

    /// The sync service on the user's own machine.
    static const QuarnProjectHost& LocalService();

    QuarnProjectHost() = default;

    /// A local host takes the name "Local", and the cloud is never local. Throws std::invalid_argument for a remote
    /// host without endpoints.
    QuarnProjectHost(std::string serverId, std::string serverName, std::vector<std::string> endpointAddresses,
                     std::string accessToken, bool isTlsEnabled, bool isLocalService);

    bool IsCloudServer() const { return ServerName == k_CloudServerName; }

    bool operator==(const QuarnProjectHost&) const = default;

    std::string ServerId{k_LocalServiceId};
    std::string ServerName{k_LocalServiceName};
    std::vector<std::string> EndpointAddresses;
    std::string SyncServerAccessToken;
    bool IsTlsEnabled = false;
    bool IsLocalService = true;
};

} // namespace Quarn
