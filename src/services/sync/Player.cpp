/*
 * Builds a connected client for a project and a user. What the client needs to reach and authorize
 * itself at the sync server is packed in a SyncServerAccess, and the client is handed out only
 * after Connect has succeeded.
 */
#include "services/sync/Player.h"

#include "services/projectserver/ProjectServerClient.h"
#include "services/sync/AccessTokenCache.h"
#include "services/sync/PlayerClient.h"
#include "syncmodel/account/QuarnUser.h"

namespace Quarn {

std::shared_ptr<AccessTokenCache> Player::DefaultAccessTokenCache() {
    static const auto s_Cache = std::make_shared<AccessTokenCache>();
    return s_Cache;
}

std::shared_ptr<IPlayerClient> Player::CreateClient(const QuarnProject& project, const QuarnUser& user,
                                                    std::shared_ptr<const ProjectServerClient> projectServerClient,
                                                    const std::filesystem::path& programData,
                                                    const CancellationToken& token) {
    // Holds its own copies of the pointer and the user's token, since the client may call it long
    // after this function has returned.
    const auto fetchToken = [projectServerClient, accessToken = user.AccessToken](
                                const std::string& serverId, const CancellationToken& fetchCancellation) {
        return projectServerClient->GetSyncServerAccessToken(accessToken, serverId, fetchCancellation);
    };
    const SyncServerAccess access{.appId = projectServerClient->AppId(),
                                  .userId = user.UserId,
                                  .fetchToken = fetchToken,
                                  .tokenCache = DefaultAccessTokenCache(),
                                  .programData = programData};
    // It must be owned by a shared_ptr, because the client calls shared_from_this and
    // weak_from_this.
    const auto client = std::make_shared<PlayerClient>(project, access);
    client->Connect(token);
    return client;
}

} // namespace Quarn
