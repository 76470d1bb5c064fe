#pragma once

#include "app/state/records/SharedList.h"
#include "app/state/records/Topic.h"

namespace Quarn {

/// The annotation record: the open project's topics and comments. Each list is missing until it has loaded.
struct AnnotationData {
    SharedList<TopicPtr> topics;
    SharedList<TopicCommentPtr> comments;
    /// The user may not write annotations in this project.
    bool isReadOnly = false;

    bool operator==(const AnnotationData& other) const {
        return isReadOnly == other.isReadOnly && EnumerableExtension::SafeSequenceEquals(topics, other.topics) &&
               EnumerableExtension::SafeSequenceEquals(comments, other.comments);
    }
};

} // namespace Quarn
