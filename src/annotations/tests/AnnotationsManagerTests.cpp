/*
 * Tests the annotations manager against local services over real HTTP requests, with frames run by
 * hand. The manager writes into a record the fixture owns and reports each update through a
 * callback that the tests count. Nothing moves unless frames run, so each test waits through Until
 * before it checks the record. Holding, delaying or failing chosen calls fixes the order in which
 * lists, feed polls and replies arrive.
 */
#include "annotations/AnnotationsManager.h"
#include "annotations/AnnotationsManagerFactory.h"
#include "annotations/tests/AnnotationsRig.h"
#include "support/base/LogCapture.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

class AnnotationsManagerTest : public AnnotationsRig {
protected:
    // The callbacks capture the fixture, and getData hands out a reference to its record, so the
    // manager must not outlive the test body. The factory is gone once this returns.
    std::unique_ptr<IAnnotationsManager> Open(const std::string& userId = "ada") {
        AnnotationsManagerFactory factory(http, delay);
        return factory.CreateAnnotationsManager({
            .serviceAddress = services.web.Address(),
            .serverId = std::string(AnnotationsUtils::k_CloudServerId),
            .projectId = std::string(k_Project),
            .token = services.accounts.IssueToken(userId),
            .getData = [this]() -> AnnotationData& { return data; },
            .dataChanged = [this] { ++changes; },
        });
    }

    // Seeds into the same server and project that Open uses, otherwise the manager would not see
    // the topic.
    std::int64_t SeedTopic(std::vector<SeedComment> comments = {}) {
        return services.annotations.Seed({.serverId = std::string(AnnotationsUtils::k_CloudServerId),
                                          .projectId = std::string(k_Project),
                                          .authorId = "ben",
                                          .comments = std::move(comments)});
    }

    // Missing is not the same as empty: a list that arrived with no entries counts as loaded.
    bool Loaded() const { return !data.topics.IsMissing() && !data.comments.IsMissing(); }

    AnnotationData data;
    int changes = 0;
};

TEST_F(AnnotationsManagerTest, LoadsThenFollowsTheFeedAndNeverEditsTheRecordItself) {
    SeedTopic({{"ben", "one"}, {"chen", "two"}});
    const auto manager = Open();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(data.isReadOnly);
    ASSERT_EQ(data.topics.size(), 1);
    ASSERT_EQ(data.comments.size(), 2);

    TopicPtr completed;
    // The feed's next poll waits, once the one under way has ended.
    services.calls.Hold(FeedPath());
    // One held call means the feed is now stalled, so the topic created next cannot reach the
    // record through it.
    ASSERT_TRUE(Until([&] { return services.calls.HeldCount() == 1; }));
    manager->CreateAnnotationTopic(
        {.Title = "New Topic!",
         .InitialComment = "<b>Hi</b>",
         .Placement = {.WorldPosition = Vec3(10, 1, 0), .SyncObjectId = "wall-7"},
         .OnCompleted = [&](const TopicPtr& topic, const TopicCommentPtr&) { completed = topic; }});
    ASSERT_TRUE(Until([&] { return completed != nullptr; }));
    // Only the feed changes the record.
    EXPECT_EQ(data.topics.size(), 1);
    const auto put = Calls("PUT ");
    ASSERT_EQ(put.size(), 1);
    // The text travels as the initial comment, and the description is sent empty.
    EXPECT_THAT(put[0].request, testing::HasSubstr(R"("Description":"")"));

    services.calls.Restore();
    // Two seeded comments plus the new topic's initial one make three.
    ASSERT_TRUE(Until([&] { return data.comments.size() == 3; }));
    ASSERT_EQ(data.topics.size(), 2);
    EXPECT_EQ(data.topics[1]->Id, completed->Id);
    EXPECT_EQ(data.topics[1]->SyncObjectId, "wall-7");
    EXPECT_EQ(data.comments[2]->Comment, "<b>Hi</b>");

    manager->DeleteAnnotationTopic({.TopicId = completed->Id});
    ASSERT_TRUE(Until([&] { return data.topics.size() == 1; }));
    // The deleted topic takes its own comment along in the same update, from three back to two.
    EXPECT_EQ(data.comments.size(), 2);
}

TEST_F(AnnotationsManagerTest, ChangesBeforeTheListsWaitForTheNextOne) {
    // With the comments held back, the topic list arrives alone and the record stays half loaded.
    services.calls.Hold("GET /api/servers/ffffffff-ffff-ffff-ffff-ffffffffffff/projects/tower/comments");
    const auto manager = Open();
    ASSERT_TRUE(Until([&] { return !data.topics.IsMissing() && services.calls.HeldCount() == 1; }));
    const auto writer = MakeClient("ben");
    const std::int64_t early = Await(writer->CreateTopic({.Title = "early"})).Get().Topic.Id;
    // Polls follow one another, so a third one shows that earlier ones have ended while the
    // comments were still missing.
    ASSERT_TRUE(Until([&] { return Calls(FeedPath()).size() >= 3; }));
    services.calls.Restore();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    // The comments' own list was read after the topic was made, but the topic list was not.
    const int before = changes;
    EXPECT_TRUE(data.topics.empty());
    const std::int64_t later = Await(writer->CreateTopic({.Title = "later"})).Get().Topic.Id;
    ASSERT_TRUE(Until([&] { return data.topics.size() == 2; }));
    EXPECT_EQ(data.topics[0]->Id, early);
    EXPECT_EQ(data.topics[1]->Id, later);
    // Both topics arrive in a single update: the count rises by one, not two.
    EXPECT_EQ(changes, before + 1);
}

TEST_F(AnnotationsManagerTest, ReadOnlyUsersAreToldAndFailedRequestsReportOnce) {
    services.annotations.SetPermission("chen", AnnotationService::Permission::Readonly);
    const auto manager = Open("chen");
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    EXPECT_TRUE(data.isReadOnly);

    LogCapture log;
    int failures = 0;
    manager->CreateAnnotationComment({.TopicId = 1, .Comment = "x", .OnError = [&] { ++failures; }});
    ASSERT_TRUE(Until([&] { return failures == 1; }));
    EXPECT_TRUE(log.Contains("Unable to create comment with error "));
}

TEST_F(AnnotationsManagerTest, UnreadableListsAreFailedRequests) {
    // The status reports success but the body is an object instead of a list, so the failure comes
    // from reading it.
    services.calls.Fail("GET /api/servers/ffffffff-ffff-ffff-ffff-ffffffffffff/projects/tower/topics",
                        {.status = 200, .detail = "{}", .times = 1});
    LogCapture log;
    const auto manager = Open();
    ASSERT_TRUE(Until([&] { return !data.comments.IsMissing(); }));
    EXPECT_TRUE(data.topics.IsMissing());
    EXPECT_TRUE(log.Contains("Unable to fetch annotations topics with error "));
}

TEST_F(AnnotationsManagerTest, DisposeEmptiesTheRecordAndDropsWhatIsStillUnderWay) {
    SeedTopic();
    auto manager = Open();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    // Set by hand so that the check after Dispose can tell a kept flag from a reset one.
    data.isReadOnly = true;
    bool called = false;
    services.calls.Delay("POST /api/topics", std::chrono::milliseconds(200));
    manager->ResolveAnnotationTopic({.TopicId = data.topics[0]->Id,
                                     .OnCompleted = [&](const TopicPtr&) { called = true; },
                                     .OnError = [&] { called = true; }});
    // The request must have reached the service before Dispose, or there would be no pending reply
    // to drop.
    ASSERT_TRUE(Until([&] { return services.calls.Count("POST /api/topics") == 1; }));
    const int polls = static_cast<int>(Calls(FeedPath()).size());
    const int before = changes;
    manager->Dispose();
    EXPECT_EQ(changes, before + 1);
    EXPECT_TRUE(data.topics.IsMissing());
    EXPECT_TRUE(data.comments.IsMissing());
    EXPECT_TRUE(data.isReadOnly);
    manager.reset();
    // Outlasts both the 200 ms reply delay and the rig's 300 ms poll hold, so a late callback or
    // another poll would show up here.
    RunFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(called);
    EXPECT_EQ(static_cast<int>(Calls(FeedPath()).size()), polls);
    EXPECT_EQ(changes, before + 1);
}

} // namespace
} // namespace Quarn
