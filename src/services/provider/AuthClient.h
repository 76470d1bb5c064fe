#pragma once

#include "core/Handle.h"
#include "services/provider/IProjectProvider.h"
#include "syncmodel/account/QuarnUser.h"
#include "syncmodel/storage/PlayerStorage.h"

namespace Quarn {

class ProjectServer;

/// Lists a signed-in user's projects, from the project server and the user's storage.
class AuthClient final : public IProjectProvider {
public:
    AuthClient(QuarnUser user, PlayerStorage storage, ProjectServer& projectServer);

    Task<QuarnProjectCollection> ListProjects(const CancellationToken& cancellation) override;

    const QuarnUser user;
    const PlayerStorage storage;

private:
    Handle<ProjectServer> m_ProjectServer;
};

} // namespace Quarn
