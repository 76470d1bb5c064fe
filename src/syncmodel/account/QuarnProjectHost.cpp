/*
 * Creates host records and settles whether a host counts as local, which decides its name and
 * whether it needs endpoints.
 */
#include "syncmodel/account/QuarnProjectHost.h"

#include <stdexcept>
#include <utility>

namespace Quarn {

const QuarnProjectHost& QuarnProjectHost::LocalService() {
    // The default member values already describe the local service. The object is created on the
    // first call and shared from then on.
    static const QuarnProjectHost s_LocalService;
    return s_LocalService;
}

// IsCloudServer reads ServerName, which is declared, and so initialized, before IsLocalService.
// Keep that order.
QuarnProjectHost::QuarnProjectHost(std::string serverId, std::string serverName,
                                   std::vector<std::string> endpointAddresses, std::string accessToken,
                                   bool isTlsEnabled, bool isLocalService)
    : ServerId(std::move(serverId)),
      ServerName(std::move(serverName)),
      EndpointAddresses(std::move(endpointAddresses)),
      SyncServerAccessToken(std::move(accessToken)),
      IsTlsEnabled(isTlsEnabled),
      IsLocalService(isLocalService && !IsCloudServer()) {
    if (IsLocalService) {
        ServerName = k_LocalServiceName;
    } else if (EndpointAddresses.empty()) {
        throw std::invalid_argument("At least one endpoint address is required (endpointAddresses)");
    }
}

} // namespace Quarn
