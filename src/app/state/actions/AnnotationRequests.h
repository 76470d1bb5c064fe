#pragma once

#include "app/state/records/Topic.h"
#include "core/Math.h"

#include <functional>

// The data of the annotation actions. The callbacks are optional, and are called on the main thread.

namespace Quarn {

/// Where a topic's marker stands and how it is seen; `Topic` tells in which space each pose is.
struct AnnotationPlacement {
    Vec3 WorldPosition{0};
    Quat WorldRotation = k_NoRotation;
    Vec3 LocalPosition{0};
    Quat LocalRotation = k_NoRotation;
    std::string SourceId;
    std::string SyncObjectId;
    Vec3 CameraPosition{0};
    Quat CameraRotation = k_NoRotation;
};

struct CreateAnnotationTopicData {
    std::string Title;
    std::string InitialComment;
    AnnotationPlacement Placement;
    /// With the new topic and its first comment.
    std::function<void(const TopicPtr&, const TopicCommentPtr&)> OnCompleted;
    std::function<void()> OnError;
};

struct EditAnnotationTopicData {
    std::int64_t TopicId = 0;
    std::string Title;
    std::string Description;
    AnnotationPlacement Placement;
    std::function<void(const TopicPtr&)> OnCompleted;
    std::function<void()> OnError;
};

struct ResolveAnnotationTopicData {
    std::int64_t TopicId = 0;
    std::function<void(const TopicPtr&)> OnCompleted;
    std::function<void()> OnError;
};

struct UnresolveAnnotationTopicData {
    std::int64_t TopicId = 0;
    std::function<void(const TopicPtr&)> OnCompleted;
    std::function<void()> OnError;
};

struct DeleteAnnotationTopicData {
    std::int64_t TopicId = 0;
    std::function<void()> OnError;
};

struct CreateAnnotationCommentData {
    std::int64_t TopicId = 0;
    std::string Comment;
    std::function<void()> OnError;
};

struct EditAnnotationCommentData {
    std::int64_t CommentId = 0;
    std::string Comment;
    std::function<void()> OnError;
};

struct DeleteAnnotationCommentData {
    std::int64_t CommentId = 0;
    std::function<void()> OnError;
};

} // namespace Quarn
