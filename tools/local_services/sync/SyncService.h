#pragma once

#include "local_services/sync/SyncServerOptions.h"

namespace Quarn {

class Accounts;
class CallMonitor;
class GrpcServer;
class ProjectCatalog;
class SyncFeed;

/// What the sync service works with; it must outlive the server that the service is added to.
struct SyncServiceContext {
    Accounts& accounts;
    CallMonitor& calls;
    ProjectCatalog& projects;
    SyncFeed& feed;
    SyncServerOptions options;
};

/// Adds the reading half of the sync service. One service plays every kind of host.
void AddSyncService(GrpcServer& server, const SyncServiceContext& context);

} // namespace Quarn
