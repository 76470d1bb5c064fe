#pragma once

#include "services/sync/IPlayerClient.h"

#include <filesystem>
#include <memory>

namespace Quarn {

class AccessTokenCache;
class ProjectServerClient;
struct QuarnUser;

namespace Player {

/// The cache that all clients of the process share.
std::shared_ptr<AccessTokenCache> DefaultAccessTokenCache();

/// Connects to the project's sync server, which blocks for up to ten seconds. Throws ConnectionException when it
/// cannot be reached. `programData` is the folder in which a local sync service publishes its port.
std::shared_ptr<IPlayerClient> CreateClient(const QuarnProject& project, const QuarnUser& user,
                                            std::shared_ptr<const ProjectServerClient> projectServerClient,
                                            const std::filesystem::path& programData,
                                            const CancellationToken& token = {});

} // namespace Player

} // namespace Quarn
