/*
 * Runs the annotation client against a test service and checks both what the caller gets back and
 * what went over the wire. A test takes its client from the rig or builds one with another
 * address, awaits the returned task and, where the request itself matters, reads the recorded
 * calls. Expected failures go through one helper that turns the outcome into a number. Some tests
 * first change the service's state directly, such as its next ID, a permission or a scripted
 * answer, so that the following call runs into it.
 */
#include "annotations/client/AnnotationRequestException.h"
#include "annotations/tests/AnnotationsRig.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Quarn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Json = nlohmann::json;

// Leaves Description unset; the first test expects it to reach the service as an empty string.
CreateTopicRequest WallTopic(std::string comment) {
    return {.SourceId = "architecture",
            .SyncObjectId = "wall-7",
            .Title = "New Topic!",
            .WorldTransform = {AnnotationPosition{10, 1, 0}, AnnotationQuaternion{0, 0, 0, 1}},
            .InitialComment = std::move(comment)};
}

/// The status of the request exception that the task failed with; -1 for any other ending.
template <class T>
std::int64_t FailureStatus(const Task<T>& task) {
    // Get rethrows what the task failed with, so the status can be read only by catching it.
    try {
        task.Get();
    } catch (const AnnotationRequestException& error) {
        return error.StatusCode();
    } catch (...) {
    }
    // Success lands here too. A request exception without a usable HTTP answer carries 0, as for a
    // refused connection or an unreadable body, so 0 and -1 must not be mixed up.
    return -1;
}

class AnnotationClientTest : public AnnotationsRig {};

TEST_F(AnnotationClientTest, CreatesReadsEditsAndRemovesThroughTheService) {
    const auto client = MakeClient("ben");
    const CreateTopicResponse created = Await(client->CreateTopic(WallTopic("<b>Hi</b>"))).Get();
    ASSERT_TRUE(created.InitialComment);
    EXPECT_EQ(created.InitialComment->Comment, "<b>Hi</b>");
    EXPECT_EQ(created.Topic.SyncObjectId, "wall-7");
    EXPECT_EQ(created.Topic.CreationAuthor, (Author{.Id = "ben", .FullName = "Ben Okafor", .ColorIndex = 1}));
    EXPECT_GT(created.Topic.CreationDate(), DateTime::FromCivil({2026, 1, 1}));

    // Creating is the one PUT so far, so the recorded call must be the request made above.
    const auto put = Calls("PUT ");
    ASSERT_EQ(put.size(), 1);
    EXPECT_EQ(put[0].method, "PUT /api/servers/ffffffff-ffff-ffff-ffff-ffffffffffff/projects/tower/topics");
    // The token is the whole header value, with no scheme word before it.
    EXPECT_EQ(put[0].headers.at("authorization"), client->Token);
    EXPECT_EQ(put[0].headers.at("content-type"), "application/json");
    const Json body = Json::parse(put[0].request);
    EXPECT_EQ(body["Title"], "New Topic!");
    EXPECT_EQ(body["Description"], "");
    EXPECT_EQ(body["WorldTransform"]["Position"]["X"], 10.0);

    const std::int64_t id = created.Topic.Id;
    EXPECT_EQ(Await(client->ResolveTopic(id)).Get().Stage, TopicStage::Resolved);
    const auto resolve = Calls("POST /api/topics/" + std::to_string(id) + "/resolve");
    ASSERT_EQ(resolve.size(), 1);
    // A POST without a body still has to state its length as 0. An Expect header would have the
    // client wait for an interim answer before going on.
    EXPECT_EQ(resolve[0].headers.at("content-length"), "0");
    EXPECT_FALSE(resolve[0].headers.contains("expect"));
    EXPECT_EQ(Await(client->UnresolveTopic(id)).Get().Stage, TopicStage::NoActionRequired);

    const TopicComment reply = Await(client->CreateTopicComment(id, {.Comment = "Seen"})).Get();
    EXPECT_EQ(Await(client->EditTopicComment(reply.Id, {.Comment = "Seen twice"})).Get().Comment, "Seen twice");
    // The topic's initial comment counts as a comment too: it is at index 0 and the reply at index
    // 1.
    const auto comments = Await(client->GetProjectComments()).Get();
    ASSERT_EQ(comments.size(), 2);
    EXPECT_EQ(comments[1].Comment, "Seen twice");
    EXPECT_TRUE(Await(client->RemoveTopicComment(reply.Id)).Succeeded());

    // Removing the reply must leave its topic in place; only RemoveTopic empties the list.
    EXPECT_EQ(Await(client->GetProjectTopics()).Get().size(), 1);
    EXPECT_TRUE(Await(client->RemoveTopic(id)).Succeeded());
    EXPECT_TRUE(Await(client->GetProjectTopics()).Get().empty());
    EXPECT_EQ(Await(client->GetUserProjectPermissionGroup()).Get(), AnnotationPermissionGroup::Manage);
}

TEST_F(AnnotationClientTest, IdsAndTicksBeyondDoublePrecisionStayExact) {
    // This is 2^53 + 1, the first whole number that a double cannot hold: passed through one, it
    // would come back as 9007199254740992.
    services.annotations.SetNextId(9'007'199'254'740'993);
    const auto client = MakeClient();
    const Topic topic = Await(client->CreateTopic(WallTopic(""))).Get().Topic;
    EXPECT_EQ(topic.Id, 9'007'199'254'740'993);
    Await(client->EditTopic(topic.Id, {.Title = "New Topic!"}));
    // Creating uses PUT, so the first POST is the edit, and its path must carry the exact ID.
    EXPECT_EQ(Calls("POST ").at(0).method, "POST /api/topics/9007199254740993");

    // Ticks are 100 ns steps from the start of year 1, 864,000,000,000 to a day. This value is
    // 737,961.5 days, which is noon on 21 June 2021.
    const std::int64_t ticks = 637'598'736'000'000'000;
    // Seeding puts the topic straight into the service, so its ID and date are tested on the
    // reading path alone.
    services.annotations.Seed({.id = 9'007'199'254'740'995,
                               .serverId = std::string(AnnotationsUtils::k_CloudServerId),
                               .projectId = "tower",
                               .authorId = "ada",
                               .created = DateTime::FromTicks(ticks)});
    const auto topics = Await(client->GetProjectTopics()).Get();
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[1].Id, 9'007'199'254'740'995);
    EXPECT_EQ(topics[1].CreationDateTicks, ticks);
    EXPECT_EQ(topics[1].CreationDate().ToIso8601(), "2021-06-21T12:00:00Z");
}

TEST_F(AnnotationClientTest, FailuresCarryTheirStatus) {
    const auto reader = MakeClient("chen");
    services.annotations.SetPermission("chen", AnnotationService::Permission::Readonly);
    EXPECT_EQ(Await(reader->GetUserProjectPermissionGroup()).Get(), AnnotationPermissionGroup::Readonly);
    EXPECT_EQ(FailureStatus(Await(reader->CreateTopic(WallTopic("x")))), 403);
    // This test creates no topic, so 403 rather than 404 shows that the permission is checked
    // before the topic is looked up.
    EXPECT_EQ(FailureStatus(Await(reader->RemoveTopic(1))), 403);

    const auto writer = MakeClient();
    EXPECT_EQ(FailureStatus(Await(writer->ResolveTopic(12345))), 404);
    const std::string token = writer->Token;
    // Since the token is sent as it stands, a scheme word in front makes it a different, unknown
    // token.
    writer->Token = "Bearer " + token;
    EXPECT_EQ(FailureStatus(Await(writer->GetProjectTopics())), 401);
    writer->Token = "";
    EXPECT_EQ(FailureStatus(Await(writer->GetProjectTopics())), 401);
    // An empty Authorization header leaves the request's other headers and its body as they were sent.
    services.calls.ForgetReceived();
    EXPECT_EQ(FailureStatus(Await(writer->CreateTopic(WallTopic("empty token")))), 401);
    // The refused request did reach the service, which is why its headers and body can be
    // inspected.
    const auto puts = Calls("PUT ");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0].headers.at("content-type"), "application/json");
    EXPECT_FALSE(puts[0].headers.contains("expect"));
    EXPECT_THAT(puts[0].request, HasSubstr("empty token"));

    // Nothing normally listens on port 1, so the connection fails and there is no HTTP status to
    // report, which gives 0.
    const auto nowhere = std::make_shared<AnnotationClient>("http://127.0.0.1:1",
                                                            "ffffffff-ffff-ffff-ffff-ffffffffffff", "p", http, delay);
    EXPECT_EQ(FailureStatus(Await(nowhere->GetProjectTopics())), 0);
}

// The bodies are broken in different ways: not JSON, a wrong shape, or a number out of range for
// its field. For example, 4294967296 is 2^32, which cut down to 32 bits would turn into an
// ordinary-looking 0.
TEST_F(AnnotationClientTest, AnswersThatCannotBeReadFailLikeRequests) {
    const auto client = MakeClient();
    const auto answer = [&](std::string body) {
        // With status 200 the exchange itself succeeds, so the failure expected below comes from
        // reading the body. The answer is scripted for one call, so each body needs its own.
        services.calls.Fail("GET /api/servers", {.status = 200, .detail = std::move(body), .times = 1});
        return Await(client->GetProjectTopics());
    };
    // Numbers that the fields cannot hold are refused, not cut down.
    for (const char* body :
         {"garbage", "{}", R"({"Topics": 3})", R"({"Topics": [1]})", "[]", R"({"Topics": [{"Id": 1e300}]})",
          R"({"Topics": [{"Id": 2.5}]})", R"({"Topics": [{"Stage": 4294967296}]})",
          R"({"Topics": [{"CreationAuthor": {"ColorIndex": -1e20}}]})",
          R"({"Topics": [{"LocalTransform": {"Position": {"X": 1e300}}}]})"})
        EXPECT_EQ(FailureStatus(answer(body)), 0) << body;
    // Null fields are accepted and raise no request exception, hence -1.
    EXPECT_EQ(FailureStatus(answer(R"({"Topics": [{"Id": 4, "CreationAuthor": null, "Stage": null}]})")), -1);
    // Numbers written as fractions or with an exponent are fine as long as their value is whole:
    // 4.0 is 4, whereas 2.5 above is refused.
    EXPECT_EQ(FailureStatus(answer(R"({"Topics": [{"Id": 4.0, "CreationDateTicks": 6.375987e17}]})")), -1);
}

TEST_F(AnnotationClientTest, ProjectIdsAreEscapedAndThoseThatWouldMoveThePathRefused) {
    // The slash and the space are escaped, so the ID stays a single path segment.
    EXPECT_EQ(AnnotationClient::ProjectPath("s", "a/b c"), "/api/servers/s/projects/a%2Fb%20c");
    // An empty ID or a dot segment would change which path is addressed, and a line break would
    // end the header line early. None of them gets a path at all.
    for (const char* bad : {"", ".", "..", "a\r\nX-Evil: 1", "a\nb"})
        EXPECT_EQ(AnnotationClient::ProjectPath("s", bad), std::nullopt) << bad;

    // The refusal comes before anything is sent: the task fails with 0 and the service records no
    // GET.
    const auto client = MakeClient("ada", "..");
    EXPECT_EQ(FailureStatus(Await(client->GetProjectTopics())), 0);
    EXPECT_TRUE(Calls("GET ").empty());
}

TEST_F(AnnotationClientTest, OnlyTheServiceHostIsUsedAndPlainHttpOnlyOnThisDevice) {
    // The address has a path of its own, which must be dropped: the request still starts at /api.
    const auto pathed = std::make_shared<AnnotationClient>(
        services.web.Address() + "/some/path", "ffffffff-ffff-ffff-ffff-ffffffffffff", "tower", http, delay);
    pathed->Token = services.accounts.IssueToken("ada");
    EXPECT_TRUE(Await(pathed->GetProjectTopics()).Succeeded());
    EXPECT_THAT(Calls("GET ").at(0).method, HasSubstr("GET /api/servers/"));

    // Plain HTTP worked above because the test service is on this device; for another host the
    // request fails without a status.
    const auto plain = std::make_shared<AnnotationClient>("http://annotations.example.com", "s", "p", http, delay);
    EXPECT_EQ(FailureStatus(Await(plain->GetProjectTopics())), 0);
}

} // namespace
} // namespace Quarn
