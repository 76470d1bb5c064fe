#include "local_services/LocalServices.h"
#include "local_services/program/SampleProjects.h"
#include "platform/Files.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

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
};

std::string ThisMachinesName() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return name;
}

/// Where a viewer of this user looks for the port of the sync service on its own machine.
std::string DefaultProgramDataFolder() {
    const char* home = std::getenv("HOME");
    return home ? (fs::path(home) / "Quarn" / "Morvane").string() : std::string();
}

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
    certificate->needs(key);
    key->needs(certificate);
    app.add_flag_callback(
        "--old-server", [&] { arguments.services.sync = {.manifestDelta = false, .meshChunking = false}; },
        "Play a sync server without manifest deltas and mesh chunks");
}

void AddProjects(LocalServices& services, const fs::path& root) {
    const std::vector<ProjectListing> listings = FindProjects(root);
    if (listings.empty())
        throw std::runtime_error("There is no project folder at or below " + root.string());
    for (const ProjectListing& listing : listings)
        services.projects.Add(listing);
}

void WriteSession(LocalServices& services, const fs::path& folder) {
    CreateOwnerOnlyFolder(folder / "tokens");
    for (const DemoUser& user : services.accounts.Users())
        ReplaceFile(folder / "tokens" / user.id, services.accounts.IssueToken(user.id), FileAccess::OwnerOnly);
    services.WriteDeploymentSettings(folder / "deployment.json");
    // Last, because scripts wait for it.
    ReplaceFile(folder / "cloud-address", services.CloudAddress());
}

void PrintSummary(const LocalServices& services) {
    fmt::print("Project server  {}\nSync server     {}\nWeb services    {}\n", services.CloudAddress(),
               services.syncServer.Endpoint(), services.web.Address());
    fmt::print("Matchmaker      {}\nVoice relay     {}\n", services.matchmakerServer.Endpoint(),
               services.voiceRelay.Address());
    for (const auto& project : services.projects.All()) {
        fmt::print("  {}  morvane://openprojectrequest/s/{}/p/{}\n", project->Listing().name, project->ServerId(),
                   project->Listing().id);
    }
    std::fflush(stdout);
}

/// Must run before any thread starts, since threads inherit the mask.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void Serve(const Arguments& arguments) {
    const sigset_t stopSignals = BlockStopSignals();
    LocalServices services(arguments.services);
    for (const std::string& folder : arguments.projectFolders)
        AddProjects(services, folder);
    if (!arguments.samplesFolder.empty())
        AddSampleProjects(services, arguments.samplesFolder);
    services.Start();
    const bool servesThisMachine = std::ranges::any_of(
        services.projects.All(), [](const auto& project) { return project->Listing().host == HostKind::Local; });
    if (servesThisMachine && !arguments.programDataFolder.empty()) {
        CreateOwnerOnlyFolder(arguments.programDataFolder);
        services.WriteLocalServiceInfo(arguments.programDataFolder);
    }
    const fs::path session = arguments.sessionFolder;
    if (!session.empty())
        WriteSession(services, session);
    PrintSummary(services);

    int received = 0;
    sigwait(&stopSignals, &received);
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
    CLI11_PARSE(app, argc, argv);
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
