#pragma once

#include "annotations/client/AnnotationModels.h"
#include "core/Event.h"
#include "core/Task.h"

#include <string>
#include <vector>

namespace Quarn {

/// The annotation service as one project sees it. Each request is started and completed on the main thread; a failed
/// task holds an `AnnotationRequestException`.
class IAnnotationClient {
public:
    virtual ~IAnnotationClient() = default;

    virtual Task<AnnotationPermissionGroup> GetUserProjectPermissionGroup() = 0;
    virtual Task<std::vector<Topic>> GetProjectTopics() = 0;
    virtual Task<CreateTopicResponse> CreateTopic(const CreateTopicRequest& request) = 0;
    virtual Task<Topic> EditTopic(std::int64_t topicId, const EditTopicRequest& request) = 0;
    virtual Task<Topic> ResolveTopic(std::int64_t topicId) = 0;
    virtual Task<Topic> UnresolveTopic(std::int64_t topicId) = 0;
    virtual Task<> RemoveTopic(std::int64_t topicId) = 0;
    virtual Task<std::vector<TopicComment>> GetProjectComments() = 0;
    virtual Task<TopicComment> CreateTopicComment(std::int64_t topicId,
                                                  const CreateOrEditTopicCommentRequest& request) = 0;
    virtual Task<TopicComment> EditTopicComment(std::int64_t commentId,
                                                const CreateOrEditTopicCommentRequest& request) = 0;
    virtual Task<> RemoveTopicComment(std::int64_t commentId) = 0;

    /// Opens a new feed, closing the one before.
    virtual void ListenForNotifications() = 0;
    virtual void CloseNotificationStream() = 0;

    Event<Topic> onTopicReceived;
    Event<TopicDeletion> onTopicRemoved;
    Event<TopicComment> onTopicCommentReceived;
    Event<std::int64_t> onTopicCommentRemoved;
    Event<> onNotificationError;
};

} // namespace Quarn
