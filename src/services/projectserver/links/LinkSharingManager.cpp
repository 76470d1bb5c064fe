#include "services/projectserver/links/LinkSharingManager.h"

#include "core/Errors.h"
#include "platform/Log.h"
#include "services/projectserver/ProjectServer.h"
#include "services/projectserver/ProjectServerClient.h"
#include "syncmodel/remote/RpcException.h"

namespace Quarn {
namespace {

/// A link that the server does not know, or a server that cannot be reached, is not a refusal: calling every failure
/// "access denied" would send the user asking for a right that they may already have.
SharedLinkException Classify(const std::exception_ptr& error) {
    const auto* rpc = ErrorAs<RpcException>(error);
    switch (rpc ? rpc->StatusCode() : grpc::UNKNOWN) {
    case grpc::NOT_FOUND:
        return SharedLinkException::NotFoundException;
    case grpc::UNAVAILABLE:
    case grpc::DEADLINE_EXCEEDED:
        return SharedLinkException::ConnectionException;
    default:
        return SharedLinkException::AccessDeniedException;
    }
}

/// Takes at least a frame, so that no event is raised from inside the call that asked for it.
Routine Completion(AnyTask task) {
    co_await NextFrame{};
    co_await task;
}

} // namespace

LinkSharingManager::LinkSharingManager(ProjectServer& projectServer) : m_ProjectServer(projectServer) {}

void LinkSharingManager::ProcessSharingToken(const std::string& accessToken, const std::string& linkToken) {
    const auto call = [=](const ProjectServerClient& client) {
        return client.GetSharingProjectInfo(accessToken, linkToken);
    };
    RestartRoutine(m_ProjectWait, WaitForProject(m_ProjectServer->Call(call)));
}

void LinkSharingManager::GetSharingLinkInfo(const std::string& accessToken, const RuntimeProject& project) {
    const auto call = [accessToken, record = project.GetQuarnProject()](const ProjectServerClient& client) {
        return client.GetSharingLinkInfo(accessToken, record);
    };
    RestartRoutine(m_LinkWait, WaitForLink(m_ProjectServer->Call(call)));
}

void LinkSharingManager::SetSharingLinkPermission(const std::string& accessToken, const RuntimeProject& project,
                                                  LinkPermission permission) {
    const auto call = [accessToken, record = project.GetQuarnProject(), permission](const ProjectServerClient& client) {
        return client.UpdateSharingLinkPermission(accessToken, record, permission);
    };
    RestartRoutine(m_PermissionWait, WaitForPermission(m_ProjectServer->Call(call)));
}

Routine LinkSharingManager::WaitForProject(Task<QuarnProject> task) {
    co_await Completion(task);
    if (task.Succeeded()) {
        linkSharingProjectInfoEvent.Raise(task.Get());
        co_return;
    }
    const SharedLinkException reason = Classify(task.Error());
    if (reason == SharedLinkException::AccessDeniedException)
        Log::Error("Get Project Info failed. {}", DescribeError(task.Error()));
    projectInfoExceptionEvent.Raise(reason);
}

Routine LinkSharingManager::WaitForLink(Task<SharingLinkInfo> task) {
    co_await Completion(task);
    if (task.Succeeded()) {
        sharingLinkCreated.Raise(task.Get());
    } else {
        Log::Error("Get Sharing Link failed: {}", DescribeError(task.Error()));
        linkCreatedExceptionEvent.Raise(task.Error());
    }
}

Routine LinkSharingManager::WaitForPermission(Task<SharingLinkInfo> task) {
    co_await Completion(task);
    if (task.Succeeded())
        setLinkPermissionDone.Raise(task.Get());
    else
        Log::Error("Setting Link Permission failed");
}

} // namespace Quarn
