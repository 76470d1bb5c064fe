#pragma once

#include "local_services/annotations/AnnotationService.h"
#include "local_services/common/Accounts.h"
#include "local_services/common/CallMonitor.h"
#include "local_services/common/GrpcServer.h"
#include "local_services/common/SharedState.h"
#include "local_services/common/WebServer.h"
#include "local_services/gameserver/GameServerPool.h"
#include "local_services/geocoding/GeocodingService.h"
#include "local_services/matchmaker/MatchmakerRooms.h"
#include "local_services/matchmaker/VoiceTokens.h"
#include "local_services/projects/ProjectCatalog.h"
#include "local_services/sync/SyncFeed.h"
#include "local_services/sync/SyncServerOptions.h"
#include "local_services/voice/LocalVoiceRelay.h"

#include <set>

namespace Quarn {

/// The servers that one process of the local services may run.
enum class LocalService { Project, Sync, Web, Matchmaker, GameServers, Voice };

/// "project", "sync", "web", "matchmaker", "game" and "voice".
std::string_view NameOf(LocalService service);
std::optional<LocalService> FindLocalService(std::string_view name);

struct LocalServicesOptions {
    /// A port of 0 takes a free one.
    int projectPort = 0;
    int syncPort = 0;
    int webPort = 0;
    int matchmakerPort = 0;
    /// The game servers, one a room; a port of 0 takes a free one.
    std::vector<int> gameServerPorts = {0, 0, 0, 0};
    int voicePort = 0;
    SyncServerOptions sync{};
    /// The name under which projects of `HostKind::Local` are listed; the viewer compares it with its device's.
    std::string machineName{};
    /// Makes the project server and the web services speak only TLS, with this certificate.
    std::optional<ServerTls> tls{};
    /// The servers that `Start` starts; all when empty. Those that are left out are expected to run in another
    /// process, on the ports given, sharing `stateFolder`.
    std::set<LocalService> only{};
    /// Where the logins and keys are kept that several processes, or a later start, must share; in memory when
    /// empty.
    std::filesystem::path stateFolder{};
};

/// Everything that the viewer talks to, on loopback and in memory: a development fixture that speaks the real
/// protocols and checks tokens. A further service adds itself to `projectServer` or `web` before `Start`.
class LocalServices {
public:
    explicit LocalServices(const LocalServicesOptions& options = {});

    /// Starts the chosen servers that are not running. Throws std::runtime_error when a port is taken.
    void Start();
    bool Runs(LocalService service) const;
    void Stop();

    /// What `MORVANE_CLOUD`, or the custom address on the login screen, must be.
    std::string CloudAddress() const;
    /// Writes a deployment settings file that leads the viewer to the web services.
    void WriteDeploymentSettings(const std::filesystem::path& file) const;
    /// Writes the file through which the viewer finds the projects of `HostKind::Local`.
    void WriteLocalServiceInfo(const std::filesystem::path& programDataFolder) const;

    const std::shared_ptr<SharedState> state;
    Accounts accounts{state};
    CallMonitor calls;
    ProjectCatalog projects;
    SyncFeed feed{projects};
    GeocodingService geocoding;
    AnnotationService annotations{accounts};
    MatchmakerRooms rooms;
    VoiceTokens voiceTokens;
    const std::set<LocalService> only;

    // The servers come last, so that they stop before anything that their handlers use is gone.
    GrpcServer syncServer;
    GrpcServer projectServer;
    WebServer web;
    GrpcServer matchmakerServer;
    GameServerPool gameServers;
    LocalVoiceRelay voiceRelay;
};

} // namespace Quarn
