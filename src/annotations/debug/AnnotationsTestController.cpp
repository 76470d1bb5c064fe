/*
 * Turns the controller's public fields into dispatcher actions, one action per request method, and
 * writes the annotation record to the log when the store reports a change. The two directions are
 * not joined here: a request method reads its fields at the moment of the call and hands back no
 * result, so the log is where its effect can be seen. Set the fields before calling.
 */
#include "annotations/debug/AnnotationsTestController.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "platform/Log.h"

namespace Quarn {
namespace {

// The switch has no default, so a compiler can warn when a stage is added without a name.
const char* NameOf(TopicStage stage) {
    switch (stage) {
    case TopicStage::NoActionRequired:
        return "NoActionRequired";
    case TopicStage::NeedsResolution:
        return "NeedsResolution";
    case TopicStage::Resolved:
        return "Resolved";
    }
    // Reached only by a value outside the listed stages, such as a number cast to the enum.
    return "Unknown";
}

} // namespace

// LogRecord is static, so the callback holds no pointer to this controller; the member keeps the
// subscription.
AnnotationsTestController::AnnotationsTestController()
    : m_AnnotationData(UIStateManager::annotationDataChanged.Subscribe(&AnnotationsTestController::LogRecord)) {}

void AnnotationsTestController::LogRecord(const AnnotationData& data) {
    for (const TopicPtr& topic : data.topics) {
        // Transform and position are both optional. A topic without either is logged at (0,0,0),
        // just like one placed at the origin.
        const Vec3 p = topic->WorldTransform && topic->WorldTransform->Position
                           ? Vec3(topic->WorldTransform->Position->X, topic->WorldTransform->Position->Y,
                                  topic->WorldTransform->Position->Z)
                           : Vec3(0);
        Log::Info("Topic {0}, {1}, {2}, {3}, {4}, ({5},{6},{7}), {8}, {9}, {10}", topic->Id, topic->ServerId,
                  topic->ProjectId, topic->SourceId, topic->SyncObjectId, p.x, p.y, p.z, topic->Title,
                  topic->Description, NameOf(topic->Stage));
    }
    for (const TopicCommentPtr& comment : data.comments)
        Log::Info("Comment {0}, {1}, {2}", comment->Id, comment->TopicId, comment->Comment);
}

void AnnotationsTestController::CreateTopic() const {
    // Only the world position is filled in; the rest of the placement keeps its defaults.
    Dispatcher::Dispatch(
        ActionTypes::CreateAnnotationsTopic,
        CreateAnnotationTopicData{.Title = m_CreateTopicTitle, .Placement = {.WorldPosition = m_CreateTopicPosition}});
}

void AnnotationsTestController::EditTopic() const {
    // Title and description are both sent as they stand, so a field left blank goes out as an
    // empty string.
    Dispatcher::Dispatch(ActionTypes::EditAnnotationsTopic,
                         EditAnnotationTopicData{.TopicId = m_EditTopicId,
                                                 .Title = m_EditTopicTitle,
                                                 .Description = m_EditTopicDescription});
}

void AnnotationsTestController::DeleteTopic() const {
    Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsTopic, DeleteAnnotationTopicData{.TopicId = m_DeleteTopicId});
}

void AnnotationsTestController::CreateComment() const {
    Dispatcher::Dispatch(
        ActionTypes::CreateAnnotationsComment,
        CreateAnnotationCommentData{.TopicId = m_CreateCommentTopicId, .Comment = m_CreateCommentComment});
}

void AnnotationsTestController::EditComment() const {
    Dispatcher::Dispatch(
        ActionTypes::EditAnnotationsComment,
        EditAnnotationCommentData{.CommentId = m_EditCommentCommentId, .Comment = m_EditCommentComment});
}

void AnnotationsTestController::ResolveTopic() const {
    Dispatcher::Dispatch(ActionTypes::ResolveAnnotationsTopic,
                         ResolveAnnotationTopicData{.TopicId = m_ResolveTopicTopicId});
}

void AnnotationsTestController::UnresolveTopic() const {
    Dispatcher::Dispatch(ActionTypes::UnresolveAnnotationsTopic,
                         UnresolveAnnotationTopicData{.TopicId = m_UnresolveTopicTopicId});
}

void AnnotationsTestController::DeleteComment() const {
    Dispatcher::Dispatch(ActionTypes::DeleteAnnotationsComment,
                         DeleteAnnotationCommentData{.CommentId = m_DeleteCommentCommentId});
}

} // namespace Quarn
