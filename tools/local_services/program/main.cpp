/*
 * Parses the command line, starts the chosen local servers and keeps them up until a stop signal
 * arrives. The defaults are put into Arguments first, the parser overwrites them, and
 * ChooseServers checks the set of servers before Serve builds them. Serve adds the projects,
 * starts the servers, writes the files that viewers and scripts look for, prints a summary and
 * waits. Faulty options leave through the parser's own exit path, and exceptions from serving are
 * printed to stderr and give EXIT_FAILURE.
 */
#include "local_services/LocalServices.h"
#include "local_services/program/SampleProjects.h"
#include "platform/Files.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>

namespace Quarn {
namespace {

namespace fs = std::filesystem;

constexpr int k_DefaultProjectPort = 50051;
constexpr int k_DefaultSyncPort = 50052;
constexpr int k_DefaultWebPort = 50053;
constexpr int k_DefaultMatchmakerPort = 10042;
constexpr int k_DefaultVoicePort = 10044;
constexpr int k_HighestPort = 65535;

// What the options write into. Ports and the machine name go straight into `services`; `only` is
// translated by ChooseServers, the state folder and TLS files are copied over by main, and the
// remaining folders are used by Serve.
struct Arguments {
    LocalServicesOptions services{.projectPort = k_DefaultProjectPort,
                                  .syncPort = k_DefaultSyncPort,
                                  .webPort = k_DefaultWebPort,
                                  .matchmakerPort = k_DefaultMatchmakerPort,
                                  .gameServerPorts = {10050, 10051, 10052, 10053},
                                  .voicePort = k_DefaultVoicePort};
    std::vector<std::string> projectFolders;
    std::string samplesFolder;
    std::string sessionFolder;
    std::string programDataFolder;
    std::string tlsCertificate;
    std::string tlsKey;
    std::vector<std::string> only;
    std::string stateFolder;
};

std::string ThisMachinesName() {
    // One byte longer than the length passed on and filled with zeros, so the name is terminated
    // even when it takes up the whole length.
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return name;
}

/// Where a viewer of this user looks for the port of the sync service on its own machine.
std::string DefaultProgramDataFolder() {
    const char* home = std::getenv("HOME");
    // Without HOME the result is empty, which Serve takes to mean that no port is published.
    return home ? (fs::path(home) / "Quarn" / "Morvane").string() : std::string();
}

// The options keep references into `arguments`, so it must outlive the parse. capture_default_str
// copies the values of this moment into the help text, so defaults that differ by machine have to
// be set before this runs.
void DeclareOptions(CLI::App& app, Arguments& arguments) {
    const auto addPort = [&](const char* name, int& port, const std::string& server) {
        app.add_option(name, port, "Port of the " + server + "; 0 takes a free one")
            ->check(CLI::Range(0, k_HighestPort))
            ->capture_default_str();
    };
    app.add_option("--projects", arguments.projectFolders, "Serve every project folder at or below this folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--samples", arguments.samplesFolder,
                   "Serve the sample buildings from this folder, generating those that are not there yet");
    addPort("--project-port", arguments.services.projectPort, "project server");
    addPort("--sync-port", arguments.services.syncPort, "sync server");
    addPort("--web-port", arguments.services.webPort, "web services");
    addPort("--matchmaker-port", arguments.services.matchmakerPort, "matchmaker");
    addPort("--voice-port", arguments.services.voicePort, "voice relay (UDP)");
    app.add_option("--game-server-ports", arguments.services.gameServerPorts,
                   "UDP ports of the game servers, one for each room that has users at the same time")
        ->check(CLI::Range(0, k_HighestPort))
        ->capture_default_str();
    app.add_option("--session", arguments.sessionFolder,
                   "Write what a viewer needs into this folder: deployment.json, tokens/<user> for every demo user "
                   "and, once all is ready, cloud-address");
    app.add_option("--machine-name", arguments.services.machineName,
                   "The name under which the projects of this machine's own sync service are listed; a viewer on a "
                   "machine of that name talks to it without tokens")
        ->capture_default_str();
    app.add_option("--program-data", arguments.programDataFolder,
                   "Publish the port of this machine's own sync service in this folder; empty for nowhere")
        ->capture_default_str();
    auto* certificate = app.add_option("--tls-cert", arguments.tlsCertificate,
                                       "Serve the project server and the web services over TLS only, with this PEM "
                                       "certificate chain")
                            ->check(CLI::ExistingFile);
    auto* key =
        app.add_option("--tls-key", arguments.tlsKey, "The PEM private key of --tls-cert")->check(CLI::ExistingFile);
    // Each option needs the other, so after a successful parse both paths are set or neither is,
    // and main can decide on TLS by looking at the certificate alone.
    certificate->needs(key);
    key->needs(certificate);
    app.add_option("--only", arguments.only,
                   "Run only these servers (project, sync, web, matchmaker, game, voice), leaving the others to "
                   "processes of their own that share --state and the ports given")
        ->delimiter(',');
    app.add_option("--state", arguments.stateFolder,
                   "Keep the logins handed out, and the keys, in this folder, where other processes and later starts "
                   "find them");
    // The callback runs during the parse, when this function has already returned. It captures the
    // caller's object by reference, not a local, so that is still valid then.
    app.add_flag_callback(
        "--old-server", [&] { arguments.services.sync = {.manifestDelta = false, .meshChunking = false}; },
        "Play a sync server without manifest deltas and mesh chunks");
}

void AddProjects(LocalServices& services, const fs::path& root) {
    const std::vector<ProjectListing> listings = FindProjects(root);
    // Ends the start with an error, so that a mistyped folder is noticed rather than served as an
    // empty list.
    if (listings.empty())
        throw std::runtime_error("There is no project folder at or below " + root.string());
    for (const ProjectListing& listing : listings)
        services.projects.Add(listing);
}

/// Takes the servers of `--only`; throws CLI::ValidationError for a set that cannot find the servers left out.
void ChooseServers(Arguments& arguments) {
    for (const std::string& name : arguments.only) {
        const auto service = FindLocalService(name);
        if (!service)
            throw CLI::ValidationError("--only", "there is no server " + name);
        arguments.services.only.insert(*service);
    }
    // Without --only nothing is left to another process, so ports may be 0 and no state folder is
    // needed.
    if (arguments.only.empty())
        return;
    const LocalServicesOptions& options = arguments.services;
    // A port of 0 is picked at start, and another process could not know which one it became. The
    // check covers servers that do not run here too: `--only project --web-port 0` is refused, as
    // are game server ports of 10050 and 0, where logical_not finds the zero.
    const bool everyPortGiven = options.projectPort && options.syncPort && options.webPort && options.matchmakerPort &&
                                options.voicePort && std::ranges::none_of(options.gameServerPorts, std::logical_not{});
    if (!everyPortGiven)
        throw CLI::ValidationError("--only", "the servers of other processes are found by their ports: give them all");
    if (arguments.stateFolder.empty())
        throw CLI::ValidationError("--only", "processes that share the work need a --state folder");
}

void WriteSession(LocalServices& services, const fs::path& folder) {
    CreateOwnerOnlyFolder(folder / "tokens");
    // Each user's token goes into a file named after the user's id, so a script can act as a user
    // by reading that file. Tokens are logins, hence the owner-only access.
    for (const DemoUser& user : services.accounts.Users())
        ReplaceFile(folder / "tokens" / user.id, services.accounts.IssueToken(user.id), FileAccess::OwnerOnly);
    services.WriteDeploymentSettings(folder / "deployment.json");
    // Last, because scripts wait for it.
    ReplaceFile(folder / "cloud-address", services.CloudAddress());
}

void PrintSummary(const LocalServices& services) {
    const std::pair<LocalService, std::string> lines[] = {
        {LocalService::Project, "Project server  " + services.CloudAddress()},
        {LocalService::Sync, "Sync server     " + services.syncServer.Endpoint()},
        {LocalService::Web, "Web services    " + services.web.Address()},
        {LocalService::Matchmaker, "Matchmaker      " + services.matchmakerServer.Endpoint()},
        {LocalService::Voice, "Voice relay     " + services.voiceRelay.Address()},
    };
    // Servers that run in another process are left out. Game servers are not in this table because
    // they take one line for each port.
    for (const auto& [service, line] : lines) {
        if (services.Runs(service))
            fmt::print("{}\n", line);
    }
    if (services.Runs(LocalService::GameServers)) {
        for (size_t i = 0; i < services.gameServers.size(); ++i)
            fmt::print("Game server     udp://127.0.0.1:{}\n", services.gameServers[i].Port());
    }
    for (const auto& project : services.projects.All()) {
        fmt::print("  {}  morvane://openprojectrequest/s/{}/p/{}\n", project->Listing().name, project->ServerId(),
                   project->Listing().id);
    }
    std::vector<std::string_view> running;
    for (const LocalService service : {LocalService::Project, LocalService::Sync, LocalService::Web,
                                       LocalService::Matchmaker, LocalService::GameServers, LocalService::Voice}) {
        if (services.Runs(service))
            running.push_back(NameOf(service));
    }
    // Scripts wait for this line.
    fmt::print("Serving {}\n", fmt::join(running, ", "));
    // Output to a pipe or file is buffered, and the program goes on to block in sigwait, so
    // without the flush a waiting script would not see the line.
    std::fflush(stdout);
}

/// Must run before any thread starts, since threads inherit the mask.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    // sigwait needs its signals blocked. Left unblocked, they would end the process by their
    // default action, and Serve would not get to remove cloud-address.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Runs from start to stop signal. Projects are added before Start, so the catalog is filled when
// the servers come up, and the files that tell others about the servers are written only after
// Start has returned.
void Serve(const Arguments& arguments) {
    const sigset_t stopSignals = BlockStopSignals();
    LocalServices services(arguments.services);
    // The session's files lead a viewer to the project server, so they are written where it runs.
    const fs::path session = services.Runs(LocalService::Project) ? fs::path(arguments.sessionFolder) : fs::path();
    for (const std::string& folder : arguments.projectFolders)
        AddProjects(services, folder);
    if (!arguments.samplesFolder.empty())
        AddSampleProjects(services, arguments.samplesFolder);
    services.Start();
    // The program data folder tells a viewer about the sync service of its own machine, so it is
    // written only when at least one project is listed as Local. With --samples that holds,
    // because garden-studio is Local.
    const bool servesThisMachine = std::ranges::any_of(
        services.projects.All(), [](const auto& project) { return project->Listing().host == HostKind::Local; });
    if (servesThisMachine && !arguments.programDataFolder.empty()) {
        CreateOwnerOnlyFolder(arguments.programDataFolder);
        services.WriteLocalServiceInfo(arguments.programDataFolder);
    }
    if (!session.empty())
        WriteSession(services, session);
    PrintSummary(services);

    int received = 0;
    // A stop signal that came in during the start has stayed pending, so this returns at once in
    // that case.
    sigwait(&stopSignals, &received);
    // The file tells scripts that the servers are up, so it goes before `services` is destroyed.
    // The tokens and deployment.json stay in the folder.
    if (!session.empty())
        fs::remove(session / "cloud-address");
}

} // namespace
} // namespace Quarn

int main(int argc, char** argv) {
    CLI::App app("The servers that Morvane Viewer talks to, on this machine only, for development and tests.");
    Quarn::Arguments arguments;
    arguments.services.machineName = Quarn::ThisMachinesName();
    arguments.programDataFolder = Quarn::DefaultProgramDataFolder();
    Quarn::DeclareOptions(app, arguments);
    // ChooseServers shares this block because its ValidationError is a ParseError, and so is
    // reported like any other faulty option. A request for help arrives here as an exception too,
    // for which app.exit prints the text and returns 0.
    try {
        app.parse(argc, argv);
        Quarn::ChooseServers(arguments);
        arguments.services.stateFolder = arguments.stateFolder;
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (!arguments.tlsCertificate.empty())
        arguments.services.tls = Quarn::ServerTls{arguments.tlsCertificate, arguments.tlsKey};

    try {
        Quarn::Serve(arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "morvane-local-services: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
