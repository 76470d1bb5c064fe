/*
 * Checks how annotation records are filtered, sorted, edited by notifications and compared, and
 * how a combined server and project id is split. Topics and comments are built with just the
 * fields a test needs, and results are mostly read back as lists of ids, which show membership and
 * order together.
 */
#include "app/state/AnnotationsUtils.h"
#include "app/state/records/AnnotationNotificationActions.h"
#include "app/state/records/AnnotationUIData.h"

#include <gmock/gmock.h>

namespace Quarn {

namespace {

using testing::ElementsAre;
using FilterType = AnnotationUIData::FilterType;

// Each call makes a new object, so two topics with the same id and fields are still different
// pointers. The notification test below depends on this.
TopicPtr MakeTopic(std::int64_t id, std::optional<Author> author = {}, std::int64_t ticks = 0, TopicStage stage = {}) {
    return std::make_shared<Topic>(
        Topic{.Id = id, .CreationAuthor = std::move(author), .CreationDateTicks = ticks, .Stage = stage});
}

TopicCommentPtr MakeComment(std::int64_t id, std::int64_t topicId, std::optional<Author> author = {},
                            std::int64_t ticks = 0) {
    return std::make_shared<TopicComment>(
        TopicComment{.Id = id, .TopicId = topicId, .DateTicks = ticks, .Author = std::move(author)});
}

// Takes topic and comment lists alike, since both hold pointers to something with an Id. The
// pointers must not be null.
std::vector<std::int64_t> Ids(const auto& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->Id);
    return ids;
}

TEST(AnnotationFilter, KeepsTheMatchingTopicsWithTheirComments) {
    const Author me{"me"};
    const Author other{"other"};
    // Topic 2 is the only resolved one and topic 4 has no author. Comment 30 is by me on a topic
    // by someone else, which is the case that ForYou has to catch.
    const AnnotationData data{
        .topics = {MakeTopic(1, me), MakeTopic(2, me, 0, TopicStage::Resolved), MakeTopic(3, other), MakeTopic(4)},
        .comments = {MakeComment(20, 2, me), MakeComment(30, 3, me), MakeComment(40, 4)}};

    const AnnotationData all = AnnotationUIData::Filter(FilterType::All, data, "me");
    // All means all that are unresolved: topic 2 drops out and takes its comment 20 with it.
    EXPECT_THAT(Ids(all.topics), ElementsAre(1, 3, 4));
    EXPECT_THAT(Ids(all.comments), ElementsAre(30, 40));
    // Topic 1 is kept for its author and topic 3 for comment 30. Topic 2 is also by me but is
    // resolved, and topic 4 has no link to me.
    EXPECT_THAT(Ids(AnnotationUIData::Filter(FilterType::ForYou, data, "me").topics), ElementsAre(1, 3));
    EXPECT_THAT(Ids(AnnotationUIData::Filter(FilterType::ResolvedComments, data, "me").comments), ElementsAre(20));
    // A comment list that was never set stays missing and does not turn into an empty list.
    EXPECT_TRUE(AnnotationUIData::Filter(FilterType::All, {.topics = data.topics}, "me").comments.IsMissing());
}

TEST(AnnotationSort, PutsTheLatestActivityFirst) {
    const AnnotationData sorted =
        AnnotationUIData::Sort({.topics = {MakeTopic(1, {}, 50), MakeTopic(2, {}, 10), MakeTopic(3, {}, 60)},
                                .comments = {MakeComment(21, 2, {}, 90), MakeComment(20, 2, {}, 10)}});
    // Topic 2 is the oldest at 10, but its comment at 90 counts as activity, so the order is 90,
    // 60, 50. Comments go the other way, oldest first.
    EXPECT_THAT(Ids(sorted.topics), ElementsAre(2, 3, 1));
    EXPECT_THAT(Ids(sorted.comments), ElementsAre(20, 21));
}

TEST(AnnotationNotifications, EditTheRecordButNotItsEarlierCopies) {
    const AnnotationData before{.topics = {MakeTopic(1), MakeTopic(2)}, .comments = {MakeComment(20, 2)}};
    AnnotationData data = before;

    // No topic has id 7, and removing it must leave a record that still compares equal, so
    // listeners see no change.
    AnnotationNotificationActionTopicRemoved(7).ApplyTo(data);
    EXPECT_EQ(data, before);

    // Same id and same fields as the topic it replaces, yet the record then counts as changed,
    // because the new pointer differs.
    const TopicPtr edited = MakeTopic(1);
    AnnotationNotificationActionTopicReceived(edited).ApplyTo(data);
    EXPECT_NE(data, before);
    AnnotationNotificationActionTopicReceived(MakeTopic(3)).ApplyTo(data);
    AnnotationNotificationActionTopicRemoved(2).ApplyTo(data);
    AnnotationNotificationActionCommentReceived(MakeComment(30, 3)).ApplyTo(data);
    // A known id is replaced in its old place, while the unknown topic 3 was added at the end.
    // Removing topic 2 did not remove its comment 20.
    EXPECT_EQ(data.topics[0], edited);
    EXPECT_THAT(Ids(data.topics), ElementsAre(1, 3));
    EXPECT_THAT(Ids(data.comments), ElementsAre(20, 30));

    AnnotationNotificationActionCommentRemoved(20).ApplyTo(data);
    EXPECT_THAT(Ids(data.comments), ElementsAre(30));
    EXPECT_THAT(Ids(before.topics), ElementsAre(1, 2));
}

TEST(AnnotationTool, GoingToTheSameTopicAgainIsAChangeAndEditingIsNot) {
    AnnotationUIData first;
    first.SetGotoViewTopic(5);
    AnnotationUIData second = first;
    second.editingTopic = true;
    EXPECT_EQ(first, second);

    // The topic is still 5, so the request itself has to count as a change; otherwise going back
    // to the same topic would go unnoticed.
    second.SetGotoViewTopic(5);
    EXPECT_TRUE(second.hasGotoViewTopicChanged(first));
    EXPECT_NE(first, second);
}

TEST(AnnotationsUtils, SplitsAtTheFirstTwoColons) {
    // Missing parts come out as empty strings, and whatever follows a second colon is dropped, as
    // the x in s:p:x.
    for (const auto& [text, server, project] :
         {std::tuple{"s:p", "s", "p"}, {"s", "s", ""}, {"", "", ""}, {"s:p:x", "s", "p"}}) {
        const auto parts = AnnotationsUtils::SplitServerProjectId(text);
        EXPECT_EQ(parts.serverId, server) << text;
        EXPECT_EQ(parts.projectId, project) << text;
    }
}

} // namespace

} // namespace Quarn
