/*
 * Runs the link sharing component against the local services and compares what a member and a
 * guest of the same project are allowed to do. Answers come as events, which the constructor turns
 * into short texts in `heard`, so a test makes a request and then steps frames until its text is
 * there. The last link received stays in `link`, where the first test finds the token to follow.
 */
#include "services/projectserver/links/LinkSharingManager.h"

#include "services/projectserver/links/UrlHelper.h"
#include "services/projectserver/tests/AccountFixture.h"

#include <grpcpp/support/status.h>

namespace Quarn {
namespace {

using testing::ElementsAre;

class LinkSharing : public AccountFixture {
protected:
    LinkSharing() {
        services.AddProject({.id = "P", .members = {"ada"}}).Publish();
        const auto describe = [this](const SharingLinkInfo& info) {
            link = info;
            return info.Permission == LinkPermission::Public ? "public" : "private";
        };
        Note(sharing.sharingLinkCreated, describe);
        Note(sharing.setLinkPermissionDone, describe);
        Note(sharing.linkCreatedExceptionEvent, [](const std::exception_ptr&) { return "no link"; });
        Note(sharing.linkSharingProjectInfoEvent, [](const QuarnProject& project) { return project.ProjectId; });
        // The texts stand in the order of the enumerators' values, so 0 gives "not found"; `at`
        // throws for a value above 2.
        Note(sharing.projectInfoExceptionEvent, [](SharedLinkException reason) {
            return std::array{"not found", "connection", "denied"}.at(static_cast<int>(reason));
        });
    }

    // Takes the first event after the request. If none arrives in time, `Hear` returns an empty
    // list and `at` ends the test with an exception.
    std::string Follow(const std::string& accessToken, const std::string& linkToken) {
        sharing.ProcessSharingToken(accessToken, linkToken);
        return Hear().at(0);
    }

    LinkSharingManager& sharing = scene.Create("Sharing").Add<LinkSharingManager>(server);
    const std::string member = services.User("ada").AccessToken;
    const std::string guest = services.User("ben").AccessToken;
    SharingLinkInfo link;
};

TEST_F(LinkSharing, AGuestMayFollowALinkOnceItIsPublic) {
    const RuntimeProject project(services.ListedProject("P"));
    sharing.GetSharingLinkInfo(member, project);
    EXPECT_THAT(Hear(), ElementsAre("private"));
    // For a path such as /p/SECRET the segments are "p" and "SECRET", so the token is at index 1.
    const std::string linkToken =
        UrlHelper::TryParseDeepLink(link.Uri.ToString(), platform.settings.linkDomains).value().segments.at(1);
    EXPECT_EQ(Follow(guest, linkToken), "denied");
    EXPECT_EQ(Follow(member, linkToken), "P");

    sharing.GetSharingLinkInfo(guest, project);
    EXPECT_THAT(Hear(), ElementsAre("no link"));
    sharing.SetSharingLinkPermission(guest, project, LinkPermission::Public);
    // A refused change shows only in the log. If it raised one of the noted events, that text
    // would turn up in the next `Hear` beside "public".
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Setting Link Permission failed"); }));

    sharing.SetSharingLinkPermission(member, project, LinkPermission::Public);
    EXPECT_THAT(Hear(), ElementsAre("public"));
    // The token dates from when the link was private: a change of permission keeps the link valid.
    EXPECT_EQ(Follow(guest, linkToken), "P");
}

TEST_F(LinkSharing, TellsAMissingLinkAndAnOutageFromARefusal) {
    EXPECT_EQ(Follow(member, "unknown"), "not found");
    // The access token is judged before the link, so an unknown link gives "denied" here and not
    // "not found".
    EXPECT_EQ(Follow("expired", "unknown"), "denied");
    services.calls.Fail("GetProjectInfo", {.status = grpc::DEADLINE_EXCEEDED, .times = 1});
    EXPECT_EQ(Follow(member, "unknown"), "connection");
    services.projectServer.Stop();
    EXPECT_EQ(Follow(member, "unknown"), "connection");
    // Even after the cleanup the request must end in an event, not in an exception thrown at the
    // caller.
    server.Cleanup();
    EXPECT_EQ(Follow(member, "unknown"), "connection");
}

TEST_F(LinkSharing, OnlyTheLatestRequestIsReported) {
    sharing.ProcessSharingToken(member, "unknown");
    sharing.ProcessSharingToken(member, services.projects.Find("P")->LinkToken());
    // Both requests must be finished before the frames run. Otherwise a missing "not found" could
    // just mean that the first answer was still on its way.
    ASSERT_TRUE(ThreadPool::WaitUntilIdle(std::chrono::minutes(1)));
    Step(3);
    EXPECT_THAT(heard, ElementsAre("P"));
}

} // namespace
} // namespace Quarn
