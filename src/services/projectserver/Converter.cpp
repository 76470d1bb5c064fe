#include "services/projectserver/Converter.h"

#include "ProjectServer/Authentication.pb.h"
#include "ProjectServer/LinkSharing.pb.h"

#include <algorithm>
#include <stdexcept>

namespace Quarn::Converter {
namespace {

DateTime ToDateTime(const google::protobuf::Timestamp& timestamp) {
    constexpr int k_LastNanosecond = 999'999'999;
    return DateTime::FromUnix(timestamp.seconds(), std::clamp(timestamp.nanos(), 0, k_LastNanosecond));
}

QuarnProjectHost ToHost(const Morvane::SyncServer& server, std::string_view machineName) {
    const auto& endpoints = server.endpointaddresses();
    const bool isThisDevice = server.machinename() == machineName;
    return {server.serverid(),     server.machinename(), {endpoints.begin(), endpoints.end()}, "",
            server.istlsenabled(), isThisDevice};
}

DateTime LastPublished(const Morvane::HostedProject& hosted) {
    DateTime latest = DateTime::Min();
    for (const Morvane::ProjectSource& source : hosted.sourcelist()) {
        if (source.has_lastpublished())
            latest = std::max(latest, ToDateTime(source.lastpublished()));
    }
    return latest;
}

} // namespace

QuarnUser ToApi(const Morvane::UserInfo& info, std::string accessToken) {
    return {.AccessToken = std::move(accessToken),
            .DisplayName = info.name(),
            .UserId = info.id(),
            .LogoutUrl = Uri::Parse(info.logouturl()),
            .SessionExpiry = info.has_sessionexpiry() ? ToDateTime(info.sessionexpiry()) : DateTime::Max()};
}

QuarnProject ToApi(std::shared_ptr<const Morvane::HostedProject> hosted, QuarnProject::SourceOption source,
                   std::string_view machineName) {
    if (!hosted->has_project() || !hosted->has_syncserver())
        throw std::invalid_argument("A project record lacks its project or its sync server");

    const Morvane::Project& data = hosted->project();
    QuarnProject project{.ProjectId = data.id(),
                         .Name = data.name(),
                         .IsLocalProject = source == QuarnProject::SourceOption::LocalStorage,
                         .Host = ToHost(hosted->syncserver(), machineName),
                         .Source = source,
                         .LastPublished = LastPublished(*hosted),
                         .HostedProjectData = hosted};
    if (!data.organizationid().empty())
        project.Organization = {data.organizationid(), data.organizationname()};
    return project;
}

SharingLinkInfo ToApi(const Morvane::GetLinkResponse& link) {
    const auto uri = Uri::Parse(link.uri());
    if (!uri)
        throw std::invalid_argument("The sharing link is not a URI");
    if (!Morvane::LinkPermissionData_IsValid(link.permission()))
        throw std::invalid_argument("The sharing link has an unknown permission");
    return {link.domain(), link.linktoken(), static_cast<LinkPermission>(link.permission()), *uri};
}

} // namespace Quarn::Converter
