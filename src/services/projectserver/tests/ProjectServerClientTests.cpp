/*
 * Checks what the client makes of the server's answers: the project list merged with stored
 * copies, the user info with its cache files, a call that is left hanging, and the conversion of a
 * project record. The list tests call `List` several times and change the server, the user or the
 * files in between. Each step therefore builds on the cache that an earlier one has written, and
 * their order matters.
 */
#include "services/projectserver/ProjectServerClient.h"

#include "platform/Files.h"
#include "services/projectserver/Converter.h"
#include "services/projectserver/tests/AccountFixture.h"
#include "syncmodel/remote/RpcException.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <ProjectServer/Common.pb.h>

namespace Quarn {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Status = QuarnProjectCollection::StatusOption;
using Source = QuarnProject::SourceOption;

std::vector<std::string> Ids(const QuarnProjectCollection& collection) {
    std::vector<std::string> ids;
    for (const QuarnProject& project : collection.Projects)
        ids.push_back(project.ProjectId);
    return ids;
}

class ProjectList : public AccountFixture {
protected:
    // Stores the copy as of publish time 100. Publishing again through the returned reference then
    // makes the server's project newer than the copy.
    TestProject& AddAndStore(const std::string& id) {
        TestProject& project = services.AddProject({.id = id}).PutBox("S", "wall");
        project.Publish(DateTime::FromUnix(100));
        storage.SaveProjectData(services.ListedProject(id));
        return project;
    }

    QuarnProjectCollection List() { return server.Client()->ListProjects(user, storage); }

    const PlayerStorage storage = server.OpenStorage();
    QuarnUser user = services.User();
};

TEST_F(ProjectList, MergesStoredCopiesAndSurvivesAnOutage) {
    // Each project stands for one case: A is stored at 100 and published again at 200, so it has
    // an update; B is only on the server; C is stored but offline on the server; D is stored but
    // removed from the server, and must vanish from the list.
    AddAndStore("A").PutBox("T", "door").Publish(DateTime::FromUnix(200));
    services.AddProject({.id = "B"}).Publish();
    AddAndStore("C");
    AddAndStore("D");
    // C now has two stored copies, which must still give a single entry.
    QuarnProject secondCopy = services.ListedProject("C");
    secondCopy.IsLocalProject = true;
    storage.SaveProjectData(secondCopy);
    services.AddProject({.id = "C", .isOnline = false});
    services.projects.Remove("D");
    // Stored records that cannot be read are to be left out without failing the list.
    ReplaceFile(server.ProjectDataPath() / "Cache/Network/cut/project.data", "\x0a\x7f");
    ReplaceFile(server.ProjectDataPath() / "Cache/Network/blank/project.data", "");

    const QuarnProjectCollection online = List();
    EXPECT_EQ(services.calls.Received("ListProjects").back().request, "\x0a\x02\x08\x01");
    EXPECT_EQ(online.Status, Status::Success);
    ASSERT_THAT(Ids(online), ElementsAre("A", "B", "C"));
    EXPECT_TRUE(online.Projects[0].HasUpdate);
    EXPECT_EQ(online.Projects[0].LastPublished, DateTime::FromUnix(200));
    EXPECT_EQ(online.Projects[0].DownloadedLastPublished, DateTime::FromUnix(100));
    EXPECT_EQ(online.Projects[0].Source, Source::ProjectServer);
    EXPECT_FALSE(online.Projects[1].HasUpdate);
    // The server lists C as offline, so the entry comes from the stored copy.
    EXPECT_EQ(online.Projects[2].Source, Source::LocalStorage);

    services.accounts.RevokeToken(user.AccessToken);
    const QuarnProjectCollection refused = List();
    EXPECT_EQ(refused.Status, Status::AuthenticationError);
    EXPECT_EQ(refused.ErrorMessage, "The access token is not valid");
    // A refusal changes status and message but not the projects: the list is still the one from
    // before.
    EXPECT_EQ(Ids(refused), Ids(online));

    services.projectServer.Stop();
    const QuarnProjectCollection offline = List();
    EXPECT_EQ(offline.Status, Status::ConnectionError);
    // B has no stored copy, so it can only come from the cached answer of the first call.
    EXPECT_EQ(Ids(offline), Ids(online));

    // The cached answer belongs to one user. For another, even the stored copies of A and C are
    // not listed.
    user.UserId = "somebody else";
    EXPECT_TRUE(List().Projects.empty());
}

TEST_F(ProjectList, KeepsItsCacheInsideTheDataFolderAndIgnoresADamagedOne) {
    services.AddProject({.id = "A"}).Publish();
    // The user's id plays a part in naming the cache file; taken literally, this one would lead
    // out of the data folder.
    user.UserId = "/../../x";
    List();
    const std::vector<fs::path> files(fs::recursive_directory_iterator(server.ProjectDataPath()), {});
    // The iterator also counts folders, so one entry means a single file directly in the data
    // folder.
    ASSERT_EQ(files.size(), 1u);

    services.projectServer.Stop();
    EXPECT_THAT(Ids(List()), ElementsAre("A"));
    // The start of the file is still intact, yet the whole cache is ignored and not read up to the
    // damage.
    ReplaceFile(files[0], ReadFile(files[0]).value() + "\x0a\x7f");
    EXPECT_TRUE(List().Projects.empty());
}

TEST_F(ProjectList, AUserInfoCallPurgesOnlyOldUserInfo) {
    const auto write = [&](const char* name, int daysOld) {
        fs::path file = server.ProjectDataPath() / name;
        ReplaceFile(file, "");
        // Backdates the file, since the purge goes by the time of the last write. With 29 and 31
        // days the tests enclose the limit from both sides.
        last_write_time(file, fs::file_time_type::clock::now() - std::chrono::days(daysOld));
        return file;
    };
    const fs::path files[] = {write(".userinfo-old", 31), write(".userinfo-recent", 29),
                              write(".userhostedprojects-old", 31)};

    EXPECT_EQ(server.Client()->GetUserInfo(user.AccessToken), user);
    EXPECT_FALSE(exists(files[0]));
    EXPECT_TRUE(exists(files[1]));
    // As old as the purged file, but with another prefix, so it stays.
    EXPECT_TRUE(exists(files[2]));
}

TEST_F(ProjectList, CleanupFailsACallThatTheServerKeepsWaiting) {
    services.calls.Hold("GetUserInfo");
    const auto call =
        server.Call([user = user](const ProjectServerClient& client) { return client.GetUserInfo(user.AccessToken); });
    // Cleaning up before the call has reached the server would not test a waiting call.
    ASSERT_TRUE(Eventually([&] { return services.calls.HeldCount() == 1; }));
    server.Cleanup();
    // The held call gets no answer, so `Get` returns only because the cleanup makes the call fail.
    EXPECT_THROW(call.Get(), RpcException);
}

TEST(ProjectRecord, TellsTheLocalServiceFromRemoteHosts) {
    const auto convert = [](const char* serverName, const char* deviceName) {
        const auto hosted = std::make_shared<Morvane::HostedProject>();
        hosted->mutable_project()->set_organizationname("Nameless");
        hosted->mutable_syncserver()->set_machinename(serverName);
        hosted->add_sourcelist();
        return Converter::ToApi(hosted, Source::ProjectServer, deviceName);
    };
    // A server named like the device is the local service and is shown as "Local". The record has
    // no publish date, which becomes the earliest time, and an organization's name alone gives no
    // organization.
    const QuarnProject local = convert("desk", "desk");
    EXPECT_TRUE(local.Host.IsLocalService);
    EXPECT_EQ(local.Host.ServerName, "Local");
    EXPECT_EQ(local.LastPublished, DateTime::Min());
    EXPECT_FALSE(local.Organization);
    // Neither is local, so both lack an endpoint.
    EXPECT_THROW(convert("Cloud", "Cloud"), std::invalid_argument);
    // The names are compared with regard to case, so "Desk" is a remote host for the device
    // "desk".
    EXPECT_THROW(convert("Desk", "desk"), std::invalid_argument);
}

} // namespace
} // namespace Quarn
