/*
 * Hands the project listing to the project server's client.
 */
#include "services/provider/AuthClient.h"

#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"

namespace Quarn {

AuthClient::AuthClient(QuarnUser user, PlayerStorage storage, ProjectServer& projectServer)
    : user(std::move(user)), storage(std::move(storage)), m_ProjectServer(projectServer) {}

Task<QuarnProjectCollection> AuthClient::ListProjects(const CancellationToken& cancellation) {
    // The lambda owns copies of the user, the storage and the token, so it needs nothing from this
    // object when it runs.
    return m_ProjectServer->Call([user = user, storage = storage, cancellation](const ProjectServerClient& client) {
        return client.ListProjects(user, storage, cancellation);
    });
}

} // namespace Quarn
