// What the annotation service sends: the answers to the REST requests, and the long-poll feed, whose events carry
// their object as JSON inside a string. The first byte picks the answer; the rest is its text. The feed is read as
// the client reads it: the answer, then each event's text by the reader that its type names.

#include "FuzzInput.h"

#include "annotations/client/AnnotationModels.h"

namespace Quarn {
namespace {

void ReadEvent(const AnnotationNotification& notification) {
    using Type = NotificationEventType;
    try {
        switch (notification.EventType) {
        case Type::TopicAdded:
        case Type::TopicEdited:
            AnnotationJson::ReadTopic(notification.RawEventData);
            break;
        case Type::TopicRemoved:
            AnnotationJson::ReadTopicDeletion(notification.RawEventData);
            break;
        case Type::CommentAdded:
        case Type::CommentEdited:
            AnnotationJson::ReadComment(notification.RawEventData);
            break;
        case Type::CommentRemoved:
            AnnotationJson::ReadObjectDeletion(notification.RawEventData);
            break;
        default:
            break;
        }
    } catch (const MalformedAnswerError&) {
        // The client skips this event and reads the next.
    }
}

void ReadAnswer(std::uint8_t kind, std::string_view text) {
    switch (kind % 9) {
    case 0:
        for (const auto& notification : AnnotationJson::ReadEvents(text).Events)
            ReadEvent(notification);
        break;
    case 1:
        AnnotationJson::ReadTopic(text);
        break;
    case 2:
        AnnotationJson::ReadComment(text);
        break;
    case 3:
        AnnotationJson::ReadTopics(text);
        break;
    case 4:
        AnnotationJson::ReadComments(text);
        break;
    case 5:
        AnnotationJson::ReadPermissionGroup(text);
        break;
    case 6: {
        const auto response = AnnotationJson::ReadCreateTopicResponse(text);
        Fuzz::Expect(!response.InitialComment || response.InitialComment->Id != 0, "a first comment has an id");
        break;
    }
    case 7:
        AnnotationJson::ReadTopicDeletion(text);
        break;
    default:
        AnnotationJson::ReadObjectDeletion(text);
        break;
    }
}

} // namespace
} // namespace Quarn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quarn;
    const auto input = Fuzz::ReadKind(data, size);
    if (!input)
        return 0;
    try {
        ReadAnswer(input->kind, input->rest);
    } catch (const MalformedAnswerError&) {
        // The request fails with a message, or the feed counts a failure and polls again.
    }
    return 0;
}
