#pragma once

#include "core/Cancellation.h"
#include "services/projectserver/QuarnProjectCollection.h"
#include "services/projectserver/UserDataCache.h"
#include "services/projectserver/links/SharingLinkInfo.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/remote/CloudConfiguration.h"

#include <memory>

namespace grpc {
class Channel;
}

namespace Quarn {

class PlayerStorage;

/// The client of the service that knows the user, the user's projects and the sync servers that host them.
///
/// Safe on any thread. Every remote operation blocks, is tried once, and throws RpcException when the call fails;
/// those that act for the user throw AuthenticationException instead when the token is rejected.
class ProjectServerClient {
public:
    /// An empty `userDataFolder` turns caching off. `machineName` is this device's, by which the local sync service is
    /// recognised. Throws std::invalid_argument for an address that is not a URI.
    ProjectServerClient(const std::string& address, std::string appId, std::filesystem::path userDataFolder,
                        std::string machineName);

    /// The address of the project server, or of its web front end, in the environment that MORVANE_CLOUD names.
    static std::string ProjectServerAddress(const DeploymentSettings& settings, RegionUtils::Provider provider,
                                            bool web);
    /// Throws std::invalid_argument for the environment `Other` unless MORVANE_CLOUD is a URL.
    static std::string ProjectServerAddress(const DeploymentSettings& settings, RegionUtils::Provider provider,
                                            CloudEnvironment environment, bool web);

    const std::string& AppId() const { return m_AppId; }
    bool IsCacheEnabled() const { return m_Cache.IsEnabled(); }

    QuarnUser GetUserInfo(const std::string& accessToken) const;

    /// The server's projects, then the user's other projects that have a copy in `storage`. A failed call does not
    /// throw: the collection tells of it, and is built on the last list that the server sent.
    QuarnProjectCollection ListProjects(const QuarnUser& user, const PlayerStorage& storage,
                                        const CancellationToken& cancellation = {}) const;

    /// A short-lived token for viewing the projects of one sync server.
    std::string GetSyncServerAccessToken(const std::string& accessToken, const std::string& serverId,
                                         const CancellationToken& cancellation) const;

    QuarnProject GetSharingProjectInfo(const std::string& accessToken, const std::string& linkToken) const;
    SharingLinkInfo GetSharingLinkInfo(const std::string& accessToken, const QuarnProject& project) const;
    SharingLinkInfo UpdateSharingLinkPermission(const std::string& accessToken, const QuarnProject& project,
                                                LinkPermission permission) const;

    /// Fails the calls under way, and all later ones, with the status Cancelled.
    void Dispose() { m_Lifetime.Cancel(); }

private:
    template <class Stub, class Method, class Request>
    auto Call(Method Stub::*method, const Request& request, const std::string& accessToken,
              const CancellationToken& cancellation = {}) const;

    std::shared_ptr<grpc::Channel> m_Channel;
    std::string m_AppId;
    UserDataCache m_Cache;
    std::string m_MachineName;
    CancellationSource m_Lifetime;
};

} // namespace Quarn
