/*
 * Assembles a group of local servers in one object and publishes where to reach them. The
 * constructor hands the same accounts, calls, projects and rooms to the handlers it registers, so
 * services on different servers work on common state. Start runs only the servers the options
 * select, while registration and Stop cover them all. The two Write methods put addresses and
 * ports into JSON files.
 */
#include "local_services/LocalServices.h"

#include "local_services/identity/IdentityPages.h"
#include "local_services/matchmaker/MatchmakerServices.h"
#include "local_services/project_server/ProjectServerServices.h"
#include "local_services/sync/SyncService.h"
#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

// Read in both directions, by NameOf and FindLocalService, so a service without a row here has no
// name and can't be found by one.
constexpr std::pair<LocalService, std::string_view> k_Names[] = {
    {LocalService::Project, "project"},       {LocalService::Sync, "sync"},        {LocalService::Web, "web"},
    {LocalService::Matchmaker, "matchmaker"}, {LocalService::GameServers, "game"}, {LocalService::Voice, "voice"},
};

// An empty folder gives null, and the constructor then makes `voiceTokens` from no stored key.
std::shared_ptr<SharedState> MakeState(const std::filesystem::path& folder) {
    return folder.empty() ? nullptr : std::make_shared<SharedState>(folder);
}

} // namespace

std::string_view NameOf(LocalService service) {
    for (const auto& [known, name] : k_Names) {
        if (known == service)
            return name;
    }
    return {};
}

// The match is exact and case-sensitive: "game" finds GameServers, "Game" gives nullopt.
std::optional<LocalService> FindLocalService(std::string_view name) {
    for (const auto& [service, known] : k_Names) {
        if (known == name)
            return service;
    }
    return std::nullopt;
}

// Members initialise in the order the class declares them, not the order listed here. `state` must
// precede `voiceTokens`, which reads it, and `matchmakerServer` must precede `gameServers`.
LocalServices::LocalServices(const LocalServicesOptions& options)
    : state(MakeState(options.stateFolder)),
      voiceTokens(state ? std::optional(state->Key("voice.key")) : std::nullopt),
      only(options.only),
      syncServer(options.syncPort),
      projectServer(options.projectPort, options.tls),
      web(options.webPort, calls, options.tls),
      matchmakerServer(options.matchmakerPort),
      gameServers(matchmakerServer, options.gameServerPorts),
      voiceRelay(voiceTokens, options.voicePort) {
    AddSyncService(syncServer, {accounts, calls, projects, feed, options.sync});
    AddProjectServerServices(projectServer, {accounts, calls, projects, syncServer, options.machineName});
    AddIdentityPages(web, accounts);
    geocoding.AddTo(web);
    annotations.AddTo(web);
    // The lambda asks for the relay's address at each call, not during construction. It captures
    // `this`, so the object must stay in place while handlers can run.
    const MatchmakerContext matchmaker{accounts, calls, rooms, voiceTokens, [this] { return voiceRelay.Address(); }};
    AddMatchmakerServices(matchmakerServer, matchmaker);
    // A viewer whose cloud is a custom address (MORVANE_CLOUD) finds the matchmaker there too.
    AddMatchmakerServices(projectServer, matchmaker);
}

void LocalServices::Start() {
    if (Runs(LocalService::Sync))
        syncServer.Start();
    if (Runs(LocalService::Project))
        projectServer.Start();
    if (Runs(LocalService::Web))
        web.Start();
    if (Runs(LocalService::Matchmaker))
        matchmakerServer.Start();
    if (Runs(LocalService::GameServers))
        gameServers.Start();
    if (Runs(LocalService::Voice))
        voiceRelay.Start();
}

// An empty `only` selects every service; {Sync, Web} selects just those two.
bool LocalServices::Runs(LocalService service) const {
    return only.empty() || only.contains(service);
}

// Reverse of the order in Start, without asking Runs, so servers that were never started get a
// Stop too.
void LocalServices::Stop() {
    voiceRelay.Stop();
    gameServers.Stop();
    matchmakerServer.Stop();
    web.Stop();
    projectServer.Stop();
    syncServer.Stop();
}

std::string LocalServices::CloudAddress() const {
    return (projectServer.UsesTls() ? "https://" : "http://") + projectServer.Endpoint();
}

void LocalServices::WriteDeploymentSettings(const std::filesystem::path& file) const {
    nlohmann::json settings;
    settings["identity"]["baseAddress"] = web.Address();
    settings["geocodingAddress"] = web.Address() + GeocodingService::k_Path;
    settings["annotations"]["productionAddress"] = web.Address();
    settings["annotations"]["stagingAddress"] = web.Address();
    // For the environment Local: every service on loopback.
    settings["local"]["hostPattern"] = "127.0.0.1";
    settings["local"]["projectPort"] = projectServer.Port();
    settings["local"]["matchmakerPort"] = matchmakerServer.Port();
    ReplaceFile(file, settings.dump(2) + "\n");
}

void LocalServices::WriteLocalServiceInfo(const std::filesystem::path& programDataFolder) const {
    // The inner braces make a key and value pair, giving an object such as {"internalPort":4000};
    // a single pair of braces would give an array.
    ReplaceFile(programDataFolder / ".syncServiceInfo.json",
                nlohmann::json{{"internalPort", syncServer.Port()}}.dump());
}

} // namespace Quarn
