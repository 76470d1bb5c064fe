#pragma once

#include "annotations/client/IAnnotationClient.h"
#include "app/state/interfaces/IAnnotationsManager.h"
#include "app/state/records/AnnotationNotificationActions.h"
#include "core/Subscription.h"

#include <memory>
#include <vector>

namespace Quarn {

/// Keeps the store's annotation record in step with the service for one cloud project. It loads the permission, the
/// topics and the comments once, then applies what the notification feed announces, its own changes included.
class AnnotationsManager final : public IAnnotationsManager {
public:
    AnnotationsManager(GetAnnotationData getData, AnnotationDataChanged dataChanged,
                       std::shared_ptr<IAnnotationClient> client);
    ~AnnotationsManager() override;

    void CreateAnnotationTopic(const CreateAnnotationTopicData& data) override;
    void EditAnnotationTopic(const EditAnnotationTopicData& data) override;
    void ResolveAnnotationTopic(const ResolveAnnotationTopicData& data) override;
    void UnresolveAnnotationTopic(const UnresolveAnnotationTopicData& data) override;
    void DeleteAnnotationTopic(const DeleteAnnotationTopicData& data) override;
    void CreateAnnotationComment(const CreateAnnotationCommentData& data) override;
    void EditAnnotationComment(const EditAnnotationCommentData& data) override;
    void DeleteAnnotationComment(const DeleteAnnotationCommentData& data) override;

    /// Empties the record and closes the feed. Answers that arrive later are dropped, their callbacks not called.
    void Dispose() override;

private:
    struct State;

    void StartListeningNotifications();
    void StopListeningNotifications();
    void Queue(std::unique_ptr<IAnnotationNotificationAction> change);
    void TryProcessNotifications();

    std::shared_ptr<State> m_State;
    Subscriptions m_Notifications;
};

} // namespace Quarn
