/*
 * Drives an annotation client's long-polled notification feed against the rig's services and
 * checks the events it raises, the polls it sends and its waits after failures. The fixture turns
 * events into strings in `heard` and counts errors in `errors`, so that a test can compare whole
 * sequences. A typical test sets up a failure or a hold, subscribes, starts the feed and then
 * pumps with `Until` before it asserts, because answers arrive only while the rig runs.
 */
#include "annotations/tests/AnnotationsRig.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class NotificationFeedTest : public AnnotationsRig {
protected:
    /// Records what the feed raises, in order.
    void Listen(AnnotationClient& client) {
        m_Heard += client.onTopicReceived.Subscribe([this](const Topic& t) { heard.push_back("topic " + t.Title); });
        m_Heard += client.onTopicRemoved.Subscribe([this](const TopicDeletion& d) {
            heard.push_back("removed " + std::to_string(d.Id) + " with " + std::to_string(d.DeletedCommentIds.size()));
        });
        m_Heard += client.onTopicCommentReceived.Subscribe(
            [this](const TopicComment& c) { heard.push_back("comment " + c.Comment); });
        m_Heard += client.onTopicCommentRemoved.Subscribe(
            [this](std::int64_t id) { heard.push_back("comment removed " + std::to_string(id)); });
        m_Heard += client.onNotificationError.Subscribe([this] { ++errors; });
    }

    // Counts the polls with a `?from=` query as well as the first one, which has none.
    int Polls() const { return services.calls.Count(FeedPath()); }

    std::vector<std::string> heard;
    int errors = 0;

private:
    // Declared after `heard` and `errors`, so it is destroyed before them; the handlers it keeps
    // write to both.
    Subscriptions m_Heard;
};

TEST_F(NotificationFeedTest, DeliversEveryChangeToItsSenderInOrder) {
    const auto client = MakeClient();
    // Subscribed before the feed starts, so that no event can be raised unheard.
    Listen(*client);
    client->ListenForNotifications();
    // Already set when the call returns, before the test waits for any answer.
    EXPECT_TRUE(client->ConnectedToNotificationStream);
    // The first answer comes at once and tells where the feed stands; the second waits for news.
    ASSERT_TRUE(Until([&] { return Polls() == 2; }));
    const auto polls = Calls(FeedPath());
    EXPECT_EQ(polls[0].method, FeedPath());
    EXPECT_EQ(polls[1].method, FeedPath() + "?from=1");

    // Four calls give five entries: creating the topic is heard as the topic and then as its first
    // comment, and resolving is heard as the topic again. The removal names two deleted comments,
    // "first" and "second".
    const auto created = Await(client->CreateTopic({.Title = "New Topic!", .InitialComment = "first"})).Get();
    const std::int64_t id = created.Topic.Id;
    Await(client->CreateTopicComment(id, {.Comment = "second"}));
    Await(client->ResolveTopic(id));
    Await(client->RemoveTopic(id));
    ASSERT_TRUE(Until([&] { return heard.size() == 5; }));
    EXPECT_THAT(heard, ElementsAre("topic New Topic!", "comment first", "comment second", "topic New Topic!",
                                   "removed " + std::to_string(id) + " with 2"));
    EXPECT_EQ(errors, 0);
}

TEST_F(NotificationFeedTest, AQuietFeedHoldsThenKeepsItsPlace) {
    const auto client = MakeClient();
    Listen(*client);
    client->ListenForNotifications();
    // One poll without a position, then three that each ask from the same one.
    ASSERT_TRUE(Until([&] { return Polls() == 4; }));
    const auto polls = Calls(FeedPath());
    // Starts at 1 because the first poll carries no position. Answers without news must leave the
    // position at 1.
    for (std::size_t poll = 1; poll < polls.size(); ++poll)
        EXPECT_EQ(polls[poll].method, FeedPath() + "?from=1");
    // Held for the service's whole wait, rather than spinning.
    EXPECT_GE(polls[3].time - polls[2].time, 250ms);
    EXPECT_TRUE(heard.empty());
}

TEST_F(NotificationFeedTest, FailuresBackOffAndUnreadableAnswersDoNotEndTheFeed) {
    // Three failures, then the poll that learns the position and the one that waits for news: five
    // polls in all.
    services.calls.Fail(FeedPath(), {.status = 500, .times = 3});
    const auto client = MakeClient();
    Listen(*client);
    client->ListenForNotifications();
    ASSERT_TRUE(Until([&] { return Polls() == 5; }));
    EXPECT_EQ(errors, 3);
    EXPECT_FALSE(client->ConnectedToNotificationStream);
    // The wait depends on the failures before the current one: 0, 1 and 2 earlier failures give 1,
    // 2 and 4 seconds.
    EXPECT_THAT(waits, ElementsAre(1s, 2s, 4s));

    // Garbage is one more failure; an event that cannot be read is skipped, the rest of its batch is not.
    services.calls.Fail(FeedPath(), {.status = 200, .detail = "garbage", .times = 1});
    ASSERT_TRUE(Until([&] { return errors == 4; }));
    // The good answers in between have reset the count, so this failure waits 1 second and not 8.
    EXPECT_EQ(waits.back(), 1s);
    // The first event's payload is not JSON and the second has none, so both are skipped. The
    // other two must still be heard, in their order.
    services.calls.Fail(FeedPath(), {.status = 200,
                                     .detail = R"({"Events": [{"EventType": 1, "RawEventData": "<html>"},
                                                              {"EventType": 0},
                                                              {"EventType": 1, "RawEventData": "{\"Id\": 5, \"Title\": \"N/A\"}"},
                                                              {"EventType": 6, "RawEventData": "{\"ObjectId\": 9}"}],
                                                   "LastEventId": 42})",
                                     .times = 1});
    ASSERT_TRUE(Until([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard, ElementsAre("topic N/A", "comment removed 9"));
    // The position moves to the batch's last id although two of its events were skipped, so they
    // are not asked for again.
    ASSERT_TRUE(Until([&] { return Calls(FeedPath()).back().method == FeedPath() + "?from=42"; }));
}

TEST_F(NotificationFeedTest, RetryWaitsDoubleUpToAMinuteAndNeverOverflow) {
    // The wait is two to the power of the failures, in seconds, cut at 60: 5 gives 32, and 6 would
    // give 64 and so gives 60. The huge counts check that the cap holds where plain doubling would
    // overflow.
    const std::pair<int, Duration> cases[] = {{0, 1s},  {1, 2s},   {4, 16s},      {5, 32s},
                                              {6, 60s}, {40, 60s}, {INT_MAX, 60s}};
    for (const auto& [failures, wait] : cases)
        EXPECT_EQ(LongPollingClient::RetryDelay(failures), wait) << failures;
}

TEST_F(NotificationFeedTest, ClosingDuringTheWaitEndsTheFeedQuietly) {
    // Keeps the retry instead of running it, so that the test can fire it after the feed was
    // closed.
    std::function<void()> pending;
    delay = [&](Duration, std::function<void()> callback) {
        pending = std::move(callback);
        // This subscription is not tied to `pending`, so closing cannot withdraw the callback
        // through it; the client itself has to ignore the late call.
        return Subscription();
    };
    services.calls.Fail(FeedPath(), {.status = 500});
    const auto client = MakeClient();
    Listen(*client);
    client->ListenForNotifications();
    ASSERT_TRUE(Until([&] { return bool(pending); }));
    client->CloseNotificationStream();
    pending();
    RunFor(100ms);
    // The failed poll stays the only one, and its error the only one raised.
    EXPECT_EQ(Polls(), 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(NotificationFeedTest, ClosingOrDestroyingMidPollSendsNothingMore) {
    auto client = MakeClient();
    Listen(*client);
    // Held before listening, so that the very first poll is still unanswered when the client is
    // destroyed.
    services.calls.Hold(FeedPath());
    client->ListenForNotifications();
    ASSERT_TRUE(Until([&] { return services.calls.HeldCount() == 1; }));
    client.reset();
    services.calls.Restore();
    // Longer than the 250 ms hold that the quiet feed shows, so a further poll would have time to
    // appear.
    RunFor(400ms);
    EXPECT_EQ(Polls(), 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(NotificationFeedTest, AnEmptyTokenSendsNoAuthorizationOnTheFeed) {
    const auto client = MakeClient();
    // Set before the feed starts, since the first poll's headers are the ones checked.
    client->Token = "";
    client->ListenForNotifications();
    ASSERT_TRUE(Until([&] { return Polls() >= 1; }));
    EXPECT_FALSE(Calls(FeedPath()).at(0).headers.contains("authorization"));
}

} // namespace
} // namespace Quarn
