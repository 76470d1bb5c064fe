/*
 * Turns calls on one project's topics and comments into HTTP requests, and the service's feed into
 * typed events. A request goes through Send, which checks the address and the path and yields the
 * answer's body; Parse then turns that body into a record, while removals ignore it. The feed is a
 * LongPollingClient owned here, whose batches reach OnNotifications, where the JSON of each entry
 * is read and the matching event is raised. Requests share one cancellation source that the
 * destructor triggers, whereas the feed is closed on its own and can be opened again.
 */
#include "annotations/client/AnnotationClient.h"

#include "annotations/client/AnnotationRequestException.h"
#include "core/Uri.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

/// Percent-encoded; none for a text that would move the path or split the request.
std::optional<std::string> PathSegment(std::string_view text) {
    // Standard percent-encoding leaves dots as they are, so "." and ".." must be refused here:
    // "/api/servers/../projects/5" would be resolved to "/api/projects/5". An empty id would leave
    // an empty segment in the path.
    if (text.empty() || text == "." || text == ".." || text.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    return PercentEncode(text);
}

// A topic is addressed by its id alone, without server or project: 7 with "/resolve" gives
// "/api/topics/7/resolve".
std::string TopicPath(std::int64_t topicId, std::string_view rest = "") {
    return fmt::format("/api/topics/{}{}", topicId, rest);
}

std::string CommentPath(std::int64_t commentId) {
    return fmt::format("/api/comments/{}", commentId);
}

/// Reads an answer, so that one that cannot be read fails like a request that failed.
template <class Result, class Read>
Task<Result> Parse(const Task<std::string>& answer, Read read) {
    // Get stays outside the try, so what a failed request throws passes through unchanged, status
    // included; only an error of the reader is converted.
    return answer.Then([read = std::move(read)](const Task<std::string>& done) -> Result {
        const std::string& text = done.Get();
        try {
            return read(text);
        } catch (const MalformedAnswerError& error) {
            throw AnnotationRequestException(error.what());
        }
    });
}

} // namespace

AnnotationClient::AnnotationClient(std::string annotationServerUrl, std::string serverId, std::string projectId,
                                   std::shared_ptr<HttpClient> http, DelayedCall delay)
    : m_AnnotationServerUrl(std::move(annotationServerUrl)),
      m_ServerId(std::move(serverId)),
      m_ProjectId(std::move(projectId)),
      m_Http(std::move(http)),
      m_Delay(std::move(delay)) {}

AnnotationClient::~AnnotationClient() {
    // The feed's handlers hold a bare pointer to this client, so they are unsubscribed while it is
    // still whole.
    CloseNotificationStream();
    m_Cancellation.Cancel();
}

std::optional<std::string> AnnotationClient::ProjectPath(std::string_view serverId, std::string_view projectId) {
    // Ids "eu 1" and "42" give "/api/servers/eu%201/projects/42". One unusable id voids the whole
    // path, and the callers pass the empty result on to Send.
    const auto server = PathSegment(serverId);
    const auto project = PathSegment(projectId);
    if (!server || !project)
        return std::nullopt;
    return "/api/servers/" + *server + "/projects/" + *project;
}

Task<std::string> AnnotationClient::Send(HttpMethod method, std::optional<std::string> path,
                                         std::optional<std::string> body) {
    // Problems found before anything is sent are put into the task instead of being thrown, so
    // that callers handle them like a request that failed.
    TaskSource<std::string> result;
    // The address is checked before the request is built, so one that fails the check is never
    // sent the token.
    const auto service = Uri::Parse(m_AnnotationServerUrl);
    if (!service || !service->IsSecureHttp()) {
        result.SetError(std::make_exception_ptr(
            AnnotationRequestException("The annotation service address is neither https nor on this device")));
        return result.GetTask();
    }
    if (!path) {
        result.SetError(
            std::make_exception_ptr(AnnotationRequestException("The project cannot be named in an address")));
        return result.GetTask();
    }
    HttpRequest request{
        .method = method,
        .url = service->Origin() + *path,
        .headers = {{"Content-Type", "application/json"}, {"Authorization", Token}},
        // A POST without a body still says so, with an empty one.
        .body = body.value_or(""),
    };
    const Task<HttpResponse> answer = m_Http->Send(std::move(request), m_Cancellation.Token());
    // The callback captures the task source and the answer but not this client, so it can still
    // complete the caller's task after the client is destroyed.
    answer.OnDone([result, answer] {
        const HttpResponse& response = answer.Get();
        if (response.Succeeded())
            result.SetResult(response.body);
        else
            result.SetError(std::make_exception_ptr(AnnotationRequestException(response.error, response.status)));
    });
    return result.GetTask();
}

Task<AnnotationPermissionGroup> AnnotationClient::GetUserProjectPermissionGroup() {
    const auto path = ProjectPath(m_ServerId, m_ProjectId);
    // The conditional adds the suffix to a usable path and passes an empty one on as it is; Send
    // turns that into a failed task. The other project-wide requests do the same.
    return Parse<AnnotationPermissionGroup>(Send(HttpMethod::Get, path ? *path + "/permissions" : path, {}),
                                            AnnotationJson::ReadPermissionGroup);
}

Task<std::vector<Topic>> AnnotationClient::GetProjectTopics() {
    const auto path = ProjectPath(m_ServerId, m_ProjectId);
    return Parse<std::vector<Topic>>(Send(HttpMethod::Get, path ? *path + "/topics" : path, {}),
                                     AnnotationJson::ReadTopics);
}

Task<CreateTopicResponse> AnnotationClient::CreateTopic(const CreateTopicRequest& request) {
    const auto path = ProjectPath(m_ServerId, m_ProjectId);
    // Creation uses PUT on the collection and an edit uses POST on the item, for topics and
    // comments alike.
    return Parse<CreateTopicResponse>(
        Send(HttpMethod::Put, path ? *path + "/topics" : path, AnnotationJson::Write(request)),
        AnnotationJson::ReadCreateTopicResponse);
}

Task<Topic> AnnotationClient::EditTopic(std::int64_t topicId, const EditTopicRequest& request) {
    return Parse<Topic>(Send(HttpMethod::Post, TopicPath(topicId), AnnotationJson::Write(request)),
                        AnnotationJson::ReadTopic);
}

Task<Topic> AnnotationClient::ResolveTopic(std::int64_t topicId) {
    return Parse<Topic>(Send(HttpMethod::Post, TopicPath(topicId, "/resolve"), {}), AnnotationJson::ReadTopic);
}

Task<Topic> AnnotationClient::UnresolveTopic(std::int64_t topicId) {
    return Parse<Topic>(Send(HttpMethod::Post, TopicPath(topicId, "/unresolve"), {}), AnnotationJson::ReadTopic);
}

Task<> AnnotationClient::RemoveTopic(std::int64_t topicId) {
    // Get is called only for its exception, which makes the removal's task fail when the request
    // did; the body is not read.
    return Send(HttpMethod::Delete, TopicPath(topicId), {}).Then([](const Task<std::string>& done) { done.Get(); });
}

Task<std::vector<TopicComment>> AnnotationClient::GetProjectComments() {
    const auto path = ProjectPath(m_ServerId, m_ProjectId);
    return Parse<std::vector<TopicComment>>(Send(HttpMethod::Get, path ? *path + "/comments" : path, {}),
                                            AnnotationJson::ReadComments);
}

Task<TopicComment> AnnotationClient::CreateTopicComment(std::int64_t topicId,
                                                        const CreateOrEditTopicCommentRequest& request) {
    return Parse<TopicComment>(Send(HttpMethod::Put, TopicPath(topicId, "/comments"), AnnotationJson::Write(request)),
                               AnnotationJson::ReadComment);
}

Task<TopicComment> AnnotationClient::EditTopicComment(std::int64_t commentId,
                                                      const CreateOrEditTopicCommentRequest& request) {
    return Parse<TopicComment>(Send(HttpMethod::Post, CommentPath(commentId), AnnotationJson::Write(request)),
                               AnnotationJson::ReadComment);
}

Task<> AnnotationClient::RemoveTopicComment(std::int64_t commentId) {
    return Send(HttpMethod::Delete, CommentPath(commentId), {}).Then([](const Task<std::string>& done) { done.Get(); });
}

void AnnotationClient::ListenForNotifications() {
    // The old feed ends before the address is checked, so a call that fails below leaves no feed
    // running.
    if (m_NotificationClient) {
        m_NotificationClient->Close();
        m_FeedSubscriptions.Clear();
    }
    const auto service = Uri::Parse(m_AnnotationServerUrl);
    const auto path = ProjectPath(m_ServerId, m_ProjectId);
    if (!service || !service->IsSecureHttp() || !path) {
        Log::Error("The annotation feed cannot be opened: the service address or the project cannot be used");
        return;
    }
    // The feed gets its own copy of the token. Changing Token later affects new requests, but a
    // running feed keeps the old one until this method is called again.
    m_NotificationClient =
        std::make_unique<LongPollingClient>(service->Origin() + *path + "/notifications/lp", Token, m_Http, m_Delay);
    m_FeedSubscriptions += m_NotificationClient->onOpen.Subscribe([this] { ConnectedToNotificationStream = true; });
    m_FeedSubscriptions += m_NotificationClient->onMessage.Subscribe(
        [this](const std::vector<AnnotationNotification>& notifications) { OnNotifications(notifications); });
    m_FeedSubscriptions += m_NotificationClient->onError.Subscribe([this] {
        onNotificationError.Raise();
        ConnectedToNotificationStream = false;
    });
    // Connect raises onOpen before it returns, so the handlers must be subscribed by now or they
    // would miss it.
    m_NotificationClient->Connect();
}

// May be called without a feed or repeatedly, since closing a feed that is already closed does
// nothing.
void AnnotationClient::CloseNotificationStream() {
    if (m_NotificationClient) {
        m_NotificationClient->Close();
        m_FeedSubscriptions.Clear();
    }
    ConnectedToNotificationStream = false;
}

void AnnotationClient::OnNotifications(const std::vector<AnnotationNotification>& notifications) {
    using Type = NotificationEventType;
    for (const AnnotationNotification& notification : notifications) {
        // One event that cannot be read is skipped; the ones after it still count.
        try {
            // Added and edited entries carry the full record, so both raise the same event.
            // KeepAlive and numbers without an enumerator, such as 9, reach the default branch and
            // are ignored.
            switch (notification.EventType) {
            case Type::TopicAdded:
            case Type::TopicEdited:
                onTopicReceived.Raise(AnnotationJson::ReadTopic(notification.RawEventData));
                break;
            case Type::TopicRemoved:
                onTopicRemoved.Raise(AnnotationJson::ReadTopicDeletion(notification.RawEventData));
                break;
            case Type::CommentAdded:
            case Type::CommentEdited:
                onTopicCommentReceived.Raise(AnnotationJson::ReadComment(notification.RawEventData));
                break;
            case Type::CommentRemoved:
                // Only the comment's id is passed on here, while a removed topic is passed on
                // together with the ids of the comments deleted with it.
                onTopicCommentRemoved.Raise(AnnotationJson::ReadObjectDeletion(notification.RawEventData).ObjectId);
                break;
            default:
                break;
            }
        } catch (const MalformedAnswerError& error) {
            // Only unreadable data is caught. Another exception, such as one from a handler, ends
            // the loop and drops the rest of the batch; the feed that raised the batch logs it.
            Log::Warning("Skipped an annotation notification of type {} that cannot be read: {}",
                         static_cast<int>(notification.EventType), error.what());
        }
    }
}

} // namespace Quarn
