#pragma once

#include "app/state/actions/AnnotationRequests.h"
#include "app/state/records/AnnotationData.h"

namespace Quarn {

/// Keeps the annotation record in step with the service while a cloud project is open. A request returns at once and
/// never changes the record itself: the change comes back from the service.
class IAnnotationsManager {
public:
    virtual ~IAnnotationsManager() = default;

    virtual void CreateAnnotationTopic(const CreateAnnotationTopicData& data) = 0;
    virtual void EditAnnotationTopic(const EditAnnotationTopicData& data) = 0;
    virtual void ResolveAnnotationTopic(const ResolveAnnotationTopicData& data) = 0;
    virtual void UnresolveAnnotationTopic(const UnresolveAnnotationTopicData& data) = 0;
    virtual void DeleteAnnotationTopic(const DeleteAnnotationTopicData& data) = 0;
    virtual void CreateAnnotationComment(const CreateAnnotationCommentData& data) = 0;
    virtual void EditAnnotationComment(const EditAnnotationCommentData& data) = 0;
    virtual void DeleteAnnotationComment(const DeleteAnnotationCommentData& data) = 0;

    /// Clears the record and stops following the service. The store calls it just before it destroys the manager.
    virtual void Dispose() = 0;
};

/// The store's own annotation record, to be edited in place.
using GetAnnotationData = std::function<AnnotationData&()>;
/// Has the store announce that record.
using AnnotationDataChanged = std::function<void()>;

/// What a manager needs to serve one project. The two functions may be called until `Dispose` has returned.
struct AnnotationsSetup {
    std::string serviceAddress;
    std::string serverId;
    std::string projectId;
    /// The user's access token. Never log it.
    std::string token;
    GetAnnotationData getData;
    AnnotationDataChanged dataChanged;
};

class IAnnotationsManagerFactory {
public:
    virtual ~IAnnotationsManagerFactory() = default;
    virtual std::unique_ptr<IAnnotationsManager> CreateAnnotationsManager(AnnotationsSetup setup) = 0;
};

} // namespace Quarn
