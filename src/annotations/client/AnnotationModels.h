#pragma once

#include "app/state/records/Topic.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The requests and answers of the annotation service, beside the topic and comment records. The JSON keys are the
// field names. A missing or null key leaves the field's default.

namespace Quarn {

struct CreateTopicRequest {
    std::string SourceId;
    std::string SyncObjectId;
    std::string Title;
    std::string Description;
    AnnotationTransform LocalTransform;
    AnnotationTransform WorldTransform;
    AnnotationTransform CameraTransform;
    std::string InitialComment;
};

struct EditTopicRequest {
    std::string SourceId;
    std::string SyncObjectId;
    std::string Title;
    std::string Description;
    AnnotationTransform LocalTransform;
    AnnotationTransform WorldTransform;
    AnnotationTransform CameraTransform;
};

struct CreateOrEditTopicCommentRequest {
    std::string Comment;
};

struct CreateTopicResponse {
    Quarn::Topic Topic;
    /// None when the service made no first comment.
    std::optional<TopicComment> InitialComment;
};

enum class NotificationEventType {
    KeepAlive = 0,
    TopicAdded = 1,
    TopicEdited = 2,
    TopicRemoved = 3,
    CommentAdded = 4,
    CommentEdited = 5,
    CommentRemoved = 6
};

struct AnnotationNotification {
    NotificationEventType EventType = NotificationEventType::KeepAlive;
    /// The event's object as JSON text.
    std::string RawEventData;
};

struct LongPollingEventResponse {
    std::vector<AnnotationNotification> Events;
    std::int64_t LastEventId = 0;
};

struct TopicDeletion {
    std::int64_t Id = 0;
    std::vector<std::int64_t> DeletedCommentIds;
};

struct ObjectDeletion {
    std::int64_t ObjectId = 0;
};

/// Thrown by the readers below for text that is not JSON or not the expected object.
class MalformedAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AnnotationJson {

std::string Write(const CreateTopicRequest& request);
std::string Write(const EditTopicRequest& request);
std::string Write(const CreateOrEditTopicCommentRequest& request);

/// Each throws `MalformedAnswerError`.
Topic ReadTopic(std::string_view text);
TopicComment ReadComment(std::string_view text);
/// The list under `key` ("Topics", "Comments"), which must be there.
std::vector<Topic> ReadTopics(std::string_view text);
std::vector<TopicComment> ReadComments(std::string_view text);
AnnotationPermissionGroup ReadPermissionGroup(std::string_view text);
CreateTopicResponse ReadCreateTopicResponse(std::string_view text);
LongPollingEventResponse ReadEvents(std::string_view text);
TopicDeletion ReadTopicDeletion(std::string_view text);
ObjectDeletion ReadObjectDeletion(std::string_view text);

} // namespace AnnotationJson

} // namespace Quarn
