/*
 * Fills a project's annotation record from the service and then changes it by notifications. The
 * constructor opens the feed first and then reads permission, topics and comments in a chain. Feed
 * events become queued actions, which wait until both lists are present and are then applied
 * together. Requests for a change go to the client and answer through the caller's callbacks,
 * while the record itself waits for the feed. The completions see the shared State only through a
 * weak pointer, so replacing it in Dispose silences those still under way.
 */
#include "annotations/AnnotationsManager.h"

#include "annotations/client/AnnotationRequestException.h"
#include "platform/Log.h"

namespace Quarn {

/// What the completions of requests may touch. They hold it weakly, so that none outlives `Dispose`.
struct AnnotationsManager::State {
    // The constructor fills these members by position, so their order here must match it. A null
    // client marks a manager that has been disposed.
    std::shared_ptr<IAnnotationClient> client;
    GetAnnotationData getData;
    AnnotationDataChanged dataChanged;
    std::vector<std::unique_ptr<IAnnotationNotificationAction>> notificationActions;
};

namespace {

// Turns the engine's vector and quaternion into the form that the service's requests use, with the
// rotation's parts in the order x, y, z, w.
AnnotationTransform Pose(Vec3 position, Quat rotation) {
    return {.Position = AnnotationPosition{position.x, position.y, position.z},
            .Rotation = AnnotationQuaternion{rotation.x, rotation.y, rotation.z, rotation.w}};
}

// Fills the fields that the create and edit requests have in common. The request is taken by value
// and returned, so the caller can pass a fresh one and go on to set the title and the rest.
template <class Request>
Request WithPlacement(Request request, const AnnotationPlacement& placement) {
    request.SourceId = placement.SourceId;
    request.SyncObjectId = placement.SyncObjectId;
    request.WorldTransform = Pose(placement.WorldPosition, placement.WorldRotation);
    request.LocalTransform = Pose(placement.LocalPosition, placement.LocalRotation);
    request.CameraTransform = Pose(placement.CameraPosition, placement.CameraRotation);
    return request;
}

/// Runs `onSuccess` with the result, or reports the failure; neither once the manager is gone.
template <class T, class OnSuccess>
void Complete(const Task<T>& task, std::weak_ptr<void> owner, std::function<void()> onError, std::string failureText,
              OnSuccess onSuccess) {
    task.OnDone([task, owner = std::move(owner), onError = std::move(onError), failureText = std::move(failureText),
                 onSuccess = std::move(onSuccess)]() mutable {
        // The owner is tested before the result is read, so after Dispose even a failure goes
        // unlogged.
        if (owner.expired())
            return;
        try {
            if constexpr (std::is_void_v<T>) {
                task.Get();
                onSuccess();
            } else {
                // The callback runs inside the try, so an exception that it throws is logged with
                // the same failure text as a failed request.
                onSuccess(task.Get());
            }
        } catch (const AnnotationRequestException& error) {
            // Only a failure that the client reports as AnnotationRequestException calls onError,
            // and it is logged as information. Other exceptions are logged as errors without that
            // call.
            if (onError)
                onError();
            Log::Info("{}{}", failureText, error.what());
        } catch (const std::exception& error) {
            Log::Error("{}{}", failureText, error.what());
        }
    });
}

// Takes the topic by value: completions move theirs in, while the feed's handler, which has only a
// const reference, makes a copy.
std::shared_ptr<const Topic> Share(Topic topic) {
    return std::make_shared<const Topic>(std::move(topic));
}

} // namespace

// The client must not be null, as it is used at once without a test.
AnnotationsManager::AnnotationsManager(GetAnnotationData getData, AnnotationDataChanged dataChanged,
                                       std::shared_ptr<IAnnotationClient> client)
    : m_State(std::make_shared<State>(State{std::move(client), std::move(getData), std::move(dataChanged), {}})) {
    // Listening starts before the reads, so a change announced while they are under way is queued.
    StartListeningNotifications();

    // The three reads, one after the other.
    const std::weak_ptr<State> weak = m_State;
    const auto fetchComments = [weak] {
        const auto state = weak.lock();
        if (!state || !state->client)
            return;
        Complete(state->client->GetProjectComments(), weak, {}, "Unable to fetch annotations comments with error ",
                 [weak](std::vector<TopicComment> comments) {
                     // The result needs no test, because Complete calls this only while the state
                     // exists. Holding it also keeps the state alive to the end of the callback,
                     // should dataChanged lead to Dispose.
                     const auto state = weak.lock();
                     std::vector<TopicCommentPtr> shared;
                     for (TopicComment& comment : comments)
                         shared.push_back(std::make_shared<const TopicComment>(std::move(comment)));
                     state->getData().comments = std::move(shared);
                     state->dataChanged();
                 });
    };
    const auto fetchTopics = [weak, fetchComments] {
        const auto state = weak.lock();
        if (!state || !state->client)
            return;
        auto task = state->client->GetProjectTopics();
        Complete(task, weak, {}, "Unable to fetch annotations topics with error ", [weak](std::vector<Topic> topics) {
            const auto state = weak.lock();
            std::vector<TopicPtr> shared;
            for (Topic& topic : topics)
                shared.push_back(Share(std::move(topic)));
            state->getData().topics = std::move(shared);
            state->dataChanged();
        });
        // Registered apart from the success callback, so the comments are fetched even if reading
        // the topics failed. After Dispose, fetchComments finds no state and stops the chain.
        task.OnDone([fetchComments] { fetchComments(); });
    };
    auto permission = m_State->client->GetUserProjectPermissionGroup();
    Complete(permission, weak, {}, "Unable to fetch annotations user project permission group with error ",
             [weak](AnnotationPermissionGroup group) {
                 const auto state = weak.lock();
                 // Relies on the order of the enumeration: groups before Create make the record
                 // read-only, while Create and those after it allow changes.
                 state->getData().isReadOnly = group < AnnotationPermissionGroup::Create;
                 state->dataChanged();
             });
    // As with the topics, the next read starts when this one is done, whether or not it succeeded.
    permission.OnDone([fetchTopics] { fetchTopics(); });
}

// Covers an owner that did not call Dispose. After a Dispose the new state has no client, and
// nothing is done twice.
AnnotationsManager::~AnnotationsManager() {
    if (m_State->client)
        Dispose();
}

// The order matters. The lists are emptied through the old state's callbacks, the feed is closed
// while the client is still there, and only then is the client released. A second call returns at
// the test.
void AnnotationsManager::Dispose() {
    if (!m_State->client)
        return;
    // ClearAnnotations: the flag stays.
    AnnotationData& data = m_State->getData();
    data.topics = SharedList<TopicPtr>();
    data.comments = SharedList<TopicCommentPtr>();
    m_State->dataChanged();
    StopListeningNotifications();
    m_State->client.reset();
    // Completions still under way see an expired state.
    m_State = std::make_shared<State>();
}

// The handlers hold a plain pointer to the manager, unlike the completions, so the subscriptions
// must be cleared before it goes away. Each one queues its change and then tries to apply the
// queue.
void AnnotationsManager::StartListeningNotifications() {
    IAnnotationClient& client = *m_State->client;
    m_Notifications += client.onTopicReceived.Subscribe([this](const Topic& topic) {
        Queue(std::make_unique<AnnotationNotificationActionTopicReceived>(Share(topic)));
        TryProcessNotifications();
    });
    m_Notifications += client.onTopicRemoved.Subscribe([this](const TopicDeletion& deletion) {
        Queue(std::make_unique<AnnotationNotificationActionTopicRemoved>(deletion.Id));
        // A removed topic takes its comments with it. Removing a topic with two comments queues
        // three actions, and as they are processed together, dataChanged is called once.
        for (const std::int64_t commentId : deletion.DeletedCommentIds)
            Queue(std::make_unique<AnnotationNotificationActionCommentRemoved>(commentId));
        TryProcessNotifications();
    });
    m_Notifications += client.onTopicCommentReceived.Subscribe([this](const TopicComment& comment) {
        Queue(std::make_unique<AnnotationNotificationActionCommentReceived>(
            std::make_shared<const TopicComment>(comment)));
        TryProcessNotifications();
    });
    m_Notifications += client.onTopicCommentRemoved.Subscribe([this](std::int64_t commentId) {
        Queue(std::make_unique<AnnotationNotificationActionCommentRemoved>(commentId));
        TryProcessNotifications();
    });
    m_Notifications += client.onNotificationError.Subscribe([] { Log::Info("Received notification error"); });
    // Comes last, so that the handlers are in place before the first notification can arrive.
    client.ListenForNotifications();
}

// Must run while the client is still set, so Dispose calls it before the reset.
void AnnotationsManager::StopListeningNotifications() {
    m_State->client->CloseNotificationStream();
    m_Notifications.Clear();
}

void AnnotationsManager::Queue(std::unique_ptr<IAnnotationNotificationAction> change) {
    m_State->notificationActions.push_back(std::move(change));
}

// Applies the queued actions in the order of their arrival. While either list is missing they stay
// in the queue for a later call, since there is nothing yet to apply them to.
void AnnotationsManager::TryProcessNotifications() {
    AnnotationData& data = m_State->getData();
    if (data.topics.IsMissing() || data.comments.IsMissing())
        return;
    if (m_State->notificationActions.empty())
        return;
    // The queue is emptied before the first action is applied, so the loop runs over a list of its
    // own, and whatever is queued meanwhile waits for the next call.
    for (const auto& change : std::exchange(m_State->notificationActions, {}))
        change->ApplyTo(data);
    m_State->dataChanged();
}

// Passes the new topic to the caller's callback but does not add it to the record; the feed's
// notification does that. Once disposed, the call returns without running either callback.
void AnnotationsManager::CreateAnnotationTopic(const CreateAnnotationTopicData& data) {
    if (!m_State->client)
        return;
    CreateTopicRequest request = WithPlacement(CreateTopicRequest{}, data.Placement);
    request.Title = data.Title;
    request.Description = "";
    request.InitialComment = data.InitialComment;
    Complete(m_State->client->CreateTopic(request), m_State, data.OnError, "Unable to create topic with error ",
             [onCompleted = data.OnCompleted](CreateTopicResponse response) {
                 if (!onCompleted)
                     return;
                 // The comment's pointer is null when the response has no initial comment, so the
                 // callback must allow for that.
                 onCompleted(Share(std::move(response.Topic)),
                             response.InitialComment
                                 ? std::make_shared<const TopicComment>(std::move(*response.InitialComment))
                                 : nullptr);
             });
}

void AnnotationsManager::EditAnnotationTopic(const EditAnnotationTopicData& data) {
    if (!m_State->client)
        return;
    EditTopicRequest request = WithPlacement(EditTopicRequest{}, data.Placement);
    request.Title = data.Title;
    // The record's description is not sent.
    request.Description = "";
    Complete(m_State->client->EditTopic(data.TopicId, request), m_State, data.OnError,
             "Unable to edit topic with error ", [onCompleted = data.OnCompleted](Topic topic) {
                 if (onCompleted)
                     onCompleted(Share(std::move(topic)));
             });
}

void AnnotationsManager::ResolveAnnotationTopic(const ResolveAnnotationTopicData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->ResolveTopic(data.TopicId), m_State, data.OnError, "Unable to resolve topic with error ",
             [onCompleted = data.OnCompleted](Topic topic) {
                 if (onCompleted)
                     onCompleted(Share(std::move(topic)));
             });
}

void AnnotationsManager::UnresolveAnnotationTopic(const UnresolveAnnotationTopicData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->UnresolveTopic(data.TopicId), m_State, data.OnError,
             "Unable to unresolve topic with error ", [onCompleted = data.OnCompleted](Topic topic) {
                 if (onCompleted)
                     onCompleted(Share(std::move(topic)));
             });
}

// Nothing is left to do on success: the topic and its comments leave the record when the feed
// announces the removal.
void AnnotationsManager::DeleteAnnotationTopic(const DeleteAnnotationTopicData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->RemoveTopic(data.TopicId), m_State, data.OnError, "Unable to delete topic with error ",
             [] {});
}

// The returned comment is ignored, as the feed brings it to the record. This request tells the
// caller only of a failure, and the edit and removal of a comment below do the same.
void AnnotationsManager::CreateAnnotationComment(const CreateAnnotationCommentData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->CreateTopicComment(data.TopicId, {.Comment = data.Comment}), m_State, data.OnError,
             "Unable to create comment with error ", [](const TopicComment&) {});
}

void AnnotationsManager::EditAnnotationComment(const EditAnnotationCommentData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->EditTopicComment(data.CommentId, {.Comment = data.Comment}), m_State, data.OnError,
             "Unable to edit comment with error ", [](const TopicComment&) {});
}

void AnnotationsManager::DeleteAnnotationComment(const DeleteAnnotationCommentData& data) {
    if (!m_State->client)
        return;
    Complete(m_State->client->RemoveTopicComment(data.CommentId), m_State, data.OnError,
             "Unable to delete comment with error ", [] {});
}

} // namespace Quarn
