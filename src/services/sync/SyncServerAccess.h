#pragma once

#include "core/Cancellation.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Quarn {

class AccessTokenCache;

/// What a sync client needs to find its server and be let in.
struct SyncServerAccess {
    std::string appId;
    std::string userId;
    /// Asks the project server for a token with which the user may view a server's projects. It blocks.
    std::function<std::string(const std::string& serverId, const CancellationToken&)> fetchToken;
    std::shared_ptr<AccessTokenCache> tokenCache;
    /// Where a local sync service publishes its port.
    std::filesystem::path programData;
};

} // namespace Quarn
