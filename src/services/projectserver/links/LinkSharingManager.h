#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "services/projectserver/RuntimeProject.h"
#include "services/projectserver/links/SharingLinkInfo.h"

#include <exception>

namespace Quarn {

class ProjectServer;

/// Runs the link-sharing calls in the background and raises their results on the main thread. Starting an operation
/// again drops the result of its earlier call.
class LinkSharingManager final : public Component {
public:
    explicit LinkSharingManager(ProjectServer& projectServer);

    /// Ends in `linkSharingProjectInfoEvent` or `projectInfoExceptionEvent`.
    void ProcessSharingToken(const std::string& accessToken, const std::string& linkToken);
    /// Ends in `sharingLinkCreated` or `linkCreatedExceptionEvent`.
    void GetSharingLinkInfo(const std::string& accessToken, const RuntimeProject& project);
    /// Ends in `setLinkPermissionDone`; a failure is only logged.
    void SetSharingLinkPermission(const std::string& accessToken, const RuntimeProject& project,
                                  LinkPermission permission);

    Event<QuarnProject> linkSharingProjectInfoEvent;
    Event<SharedLinkException> projectInfoExceptionEvent;
    Event<SharingLinkInfo> sharingLinkCreated;
    Event<std::exception_ptr> linkCreatedExceptionEvent;
    Event<SharingLinkInfo> setLinkPermissionDone;

private:
    Routine WaitForProject(Task<QuarnProject> task);
    Routine WaitForLink(Task<SharingLinkInfo> task);
    Routine WaitForPermission(Task<SharingLinkInfo> task);

    Handle<ProjectServer> m_ProjectServer;
    RoutineHandle m_ProjectWait;
    RoutineHandle m_LinkWait;
    RoutineHandle m_PermissionWait;
};

} // namespace Quarn
