/*
 * Runs the local services for a test and gives it projects, users and clients that belong to them.
 * Construction clears old tokens, starts recording, lets the test add services and only then
 * starts the servers. Projects can be added afterwards, and `Connect` points a platform at the
 * running address. The temporary folder holds the projects and the deployment settings, so it has
 * to last as long as the servers run.
 */
#include "support/services/TestServices.h"

#include "platform/Files.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "services/projectserver/login/AuthConfiguration.h"
#include "services/sync/AccessTokenCache.h"
#include "services/sync/Player.h"
#include "syncmodel/remote/LocaleUtils.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <chrono>
#include <thread>

namespace Quarn {

TestServices::TestServices(const LocalServicesOptions& options, const std::function<void(LocalServices&)>& addServices)
    : LocalServices(options), m_MachineName(options.machineName) {
    // The process may still hold tokens that an earlier test's services issued.
    for (const DemoUser& user : accounts.Users()) {
        for (const auto serverId : {ServedProject::k_CloudServerId, ServedProject::k_NetworkServerId})
            Player::DefaultAccessTokenCache()->RemoveToken(user.id, std::string(serverId));
    }
    // Recording begins before the servers start, so that even the first call is counted.
    calls.StartRecording();
    if (addServices)
        addServices(*this);
    Start();
}

TestServices::~TestServices() {
    // Stops the servers while the projects and their folder still exist; the base class's
    // destructor runs only after these members are gone.
    Stop();
}

TestProject& TestServices::AddProject(ProjectListing listing) {
    // The number of projects so far names the folder: "projects/0", then "projects/1".
    listing.folder = m_Folder / "projects" / std::to_string(m_Projects.size());
    const auto served = projects.Add(std::move(listing));
    // Reads the listing back from the served project, as the argument has been moved away. The
    // list keeps its elements in place, so references returned earlier stay valid when more
    // projects are added.
    return m_Projects.emplace_back(served->Listing().folder, served->Listing().id, served->Listing().name, feed);
}

void TestServices::Connect(Platform& platform) const {
    LocaleUtils(platform).SaveEnvironmentInfo(
        {.cloudEnvironment = CloudEnvironment::Other, .customUrl = CloudAddress()});
    WriteDeploymentSettings(m_Folder / "deployment.json");
    // The settings go through a file and are laid over those the platform already has.
    platform.settings = platform.settings.OverriddenBy(m_Folder / "deployment.json");
}

QuarnUser TestServices::User(const std::string& userId) {
    // Every call issues a token anew. The id must be that of a known account, since the result of
    // the lookup is used unchecked.
    return {.AccessToken = accounts.IssueToken(userId),
            .DisplayName = accounts.FindUser(userId)->name,
            .UserId = userId,
            .LogoutUrl = {}};
}

QuarnUser TestServices::StoreLogin(const Platform& platform, const std::string& userId) {
    QuarnUser user = User(userId);
    // The stored token is the very one in the returned user, so a test can compare the two.
    ReplaceFile(platform.folders.persistentData / AuthConfiguration::JwtTokenFileName, user.AccessToken);
    return user;
}

std::shared_ptr<ProjectServerClient> TestServices::MakeClient() const {
    return std::make_shared<ProjectServerClient>(CloudAddress(), ProjectServer::k_AppId, "", m_MachineName);
}

QuarnProject TestServices::ListedProject(const std::string& projectId, const std::string& userId) {
    const PlayerStorage nothingStored(m_Folder / "storage", true, false);
    // The system's gRPC now and then fails a channel's first loopback connection at once ("No such file or
    // directory"); the channel connects again after its back-off of a second.
    QuarnProjectCollection listed;
    // Only a connection error is tried again; any other answer ends the loop. Each attempt uses a
    // new client, and the waits of 1.1 seconds outlast the back-off. Three failures cost two
    // waits, 2.2 seconds in all, and end in the exception below with the last error message.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        listed = MakeClient()->ListProjects(User(userId), nothingStored);
        if (listed.Status != QuarnProjectCollection::StatusOption::ConnectionError)
            break;
    }
    for (const QuarnProject& project : listed.Projects) {
        if (project.ProjectId == projectId)
            return project;
    }
    throw std::out_of_range("The project '" + projectId + "' is not listed (" + listed.ErrorMessage + ")");
}

int TestServices::ItemCallCount() const {
    int count = 0;
    // Counts by method name, so calls such as ListProjects do not add to the sum.
    for (const char* method : {"GetObject", "GetMesh", "GetMaterial", "GetTexture", "GetPrefab"})
        count += calls.Count(method);
    return count;
}

} // namespace Quarn
