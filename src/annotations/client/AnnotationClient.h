#pragma once

#include "annotations/client/IAnnotationClient.h"
#include "annotations/client/LongPollingClient.h"
#include "core/Cancellation.h"
#include "core/Subscription.h"

#include <memory>
#include <optional>
#include <string>

namespace Quarn {

enum class HttpMethod;

/// The annotation service's REST requests and notification feed for one project of one server.
class AnnotationClient final : public IAnnotationClient {
public:
    /// Only the scheme, host and port of the address are used. Nothing is sent yet.
    AnnotationClient(std::string annotationServerUrl, std::string serverId, std::string projectId,
                     std::shared_ptr<HttpClient> http, DelayedCall delay);
    /// Requests under way end as failed, and the feed closes.
    ~AnnotationClient() override;

    Task<AnnotationPermissionGroup> GetUserProjectPermissionGroup() override;
    Task<std::vector<Topic>> GetProjectTopics() override;
    Task<CreateTopicResponse> CreateTopic(const CreateTopicRequest& request) override;
    Task<Topic> EditTopic(std::int64_t topicId, const EditTopicRequest& request) override;
    Task<Topic> ResolveTopic(std::int64_t topicId) override;
    Task<Topic> UnresolveTopic(std::int64_t topicId) override;
    Task<> RemoveTopic(std::int64_t topicId) override;
    Task<std::vector<TopicComment>> GetProjectComments() override;
    Task<TopicComment> CreateTopicComment(std::int64_t topicId,
                                          const CreateOrEditTopicCommentRequest& request) override;
    Task<TopicComment> EditTopicComment(std::int64_t commentId,
                                        const CreateOrEditTopicCommentRequest& request) override;
    Task<> RemoveTopicComment(std::int64_t commentId) override;

    void ListenForNotifications() override;
    void CloseNotificationStream() override;

    /// Read when each request starts. Sent as it stands, without a scheme word. Never log it.
    std::string Token;
    bool ConnectedToNotificationStream = false;

    /// The project's collection path, or none when an id cannot stand in an address.
    static std::optional<std::string> ProjectPath(std::string_view serverId, std::string_view projectId);

private:
    /// The answer's text; the task fails with `AnnotationRequestException`.
    Task<std::string> Send(HttpMethod method, std::optional<std::string> path, std::optional<std::string> body);
    void OnNotifications(const std::vector<AnnotationNotification>& notifications);

    std::string m_AnnotationServerUrl;
    std::string m_ServerId;
    std::string m_ProjectId;
    std::shared_ptr<HttpClient> m_Http;
    DelayedCall m_Delay;
    CancellationSource m_Cancellation;
    std::unique_ptr<INotificationClient> m_NotificationClient;
    Subscriptions m_FeedSubscriptions;
};

} // namespace Quarn
