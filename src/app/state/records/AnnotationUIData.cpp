/*
 * Derives the topic and comment lists that the annotation panel shows, and keeps the tool's state
 * comparable. Filtering and sorting are pure: each copies the record, replaces its lists and
 * leaves the input untouched, so they can be chained. Both return the record unchanged while the
 * topics are missing, so "not loaded" is never turned into "empty".
 */
#include "app/state/records/AnnotationUIData.h"

#include "app/state/records/AnnotationData.h"

#include <unordered_map>
#include <unordered_set>

namespace Quarn {

namespace {

using TopicIds = std::unordered_set<std::int64_t>;

bool IsBy(const std::optional<Author>& author, const std::string& userId) {
    return author && author->Id == userId;
}

// Collects ids into a set first, so that the filter looks each topic up instead of scanning all
// comments per topic.
TopicIds TopicsRepliedTo(const AnnotationData& data, const std::string& userId) {
    TopicIds ids;
    for (const TopicCommentPtr& comment : data.comments) {
        if (IsBy(comment->Author, userId))
            ids.insert(comment->TopicId);
    }
    return ids;
}

/// A missing list stays missing.
template <class T, class Predicate>
SharedList<T> Where(const SharedList<T>& list, Predicate keep) {
    std::vector<T> kept = list.ToVector();
    // The predicate gets the dereferenced item, so the list must hold no null pointers.
    std::erase_if(kept, [&](const T& item) { return !keep(*item); });
    return list.IsMissing() ? list : std::move(kept);
}

template <class T, class Key>
SharedList<T> SortedBy(const SharedList<T>& list, Key key) {
    std::vector<T> sorted = list.ToVector();
    // The sort is stable: items with equal keys keep their incoming order and do not swap places
    // between updates.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) { return key(*a) < key(*b); });
    return list.IsMissing() ? list : std::move(sorted);
}

} // namespace

AnnotationData AnnotationUIData::Filter(FilterType filter, const AnnotationData& data, const std::string& userId) {
    if (data.topics.IsMissing())
        return data;

    const TopicIds replied = TopicsRepliedTo(data, userId);
    AnnotationData result = data;
    result.topics = Where(data.topics, [&](const Topic& topic) {
        const bool isResolved = topic.Stage == TopicStage::Resolved;
        switch (filter) {
        case FilterType::All:
            return !isResolved;
        case FilterType::ForYou:
            // The user's own topic counts even without a reply, and a reply counts whoever started
            // the topic.
            return !isResolved && (IsBy(topic.CreationAuthor, userId) || replied.contains(topic.Id));
        case FilterType::ResolvedComments:
            return isResolved;
        }
        return true;
    });

    // Comments follow their topics: one whose topic was filtered out, or is not in the list, is
    // dropped too.
    TopicIds kept;
    for (const TopicPtr& topic : result.topics)
        kept.insert(topic->Id);
    result.comments = Where(data.comments, [&](const TopicComment& comment) { return kept.contains(comment.TopicId); });
    return result;
}

AnnotationData AnnotationUIData::Sort(const AnnotationData& data) {
    if (data.topics.IsMissing())
        return data;

    AnnotationData result = data;
    result.comments = SortedBy(data.comments, [](const TopicComment& comment) { return comment.Date(); });

    // Relies on the comments being sorted oldest first: each write replaces an earlier date, so
    // the latest remains.
    std::unordered_map<std::int64_t, DateTime> lastComments;
    for (const TopicCommentPtr& comment : result.comments)
        lastComments[comment->TopicId] = comment->Date();
    // Negated ticks put the newest first. A topic created at tick 10 with comments at 20 and 30
    // gets key -30, and so precedes an uncommented one created at 25, with key -25.
    result.topics = SortedBy(data.topics, [&](const Topic& topic) {
        const auto lastComment = lastComments.find(topic.Id);
        return -(lastComment == lastComments.end() ? topic.CreationDate() : lastComment->second).Ticks();
    });
    return result;
}

void AnnotationUIData::SetGotoViewTopic(std::optional<std::int64_t> topicId) {
    m_GotoViewTopic = topicId;
    // Asking for topic 7 twice leaves the id equal but moves the counter from 1 to 2, which is
    // what makes the repeat visible.
    ++m_GotoCounter;
}

bool AnnotationUIData::hasGotoViewTopicChanged(const AnnotationUIData& other) const {
    return m_GotoViewTopic != other.m_GotoViewTopic || m_GotoCounter != other.m_GotoCounter;
}

bool AnnotationUIData::operator==(const AnnotationUIData& other) const {
    return toolState == other.toolState && selectedTopic == other.selectedTopic && filterIndex == other.filterIndex &&
           !hasGotoViewTopicChanged(other);
}

} // namespace Quarn
