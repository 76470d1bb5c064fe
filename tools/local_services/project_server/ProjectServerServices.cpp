/*
 * Answers the project server's calls about users, sync tokens, project lists and shared links.
 * Each handler passes its work to the gate as a callback that receives the calling user and fills
 * in the reply; it turns a call down by throwing a Refusal with a gRPC status. The services meet
 * in the accounts and the project catalog that the context refers to, so a link permission set in
 * one call shows in later ones.
 */
#include "local_services/project_server/ProjectServerServices.h"

#include "ProjectServer/Authentication.grpc.pb.h"
#include "ProjectServer/LinkSharing.grpc.pb.h"
#include "ProjectServer/Viewer.grpc.pb.h"
#include "local_services/common/GrpcGate.h"
#include "local_services/common/GrpcServer.h"
#include "local_services/projects/ProjectCatalog.h"
#include "syncmodel/account/QuarnProjectHost.h"

namespace Quarn {
namespace {

// Below the viewer's default link domain, so that it accepts these links as they are.
constexpr const char* k_LinkDomain = "share.morvane.invalid";

// Local projects go by the machine name because a viewer on a machine of that name talks to their
// sync service without tokens. The cloud name comes from the constant in QuarnProjectHost.
std::string ServerName(const ProjectServerContext& services, HostKind host) {
    if (host == HostKind::Local)
        return services.machineName;
    return std::string(host == HostKind::Cloud ? QuarnProjectHost::k_CloudServerName : "Network");
}

/// The sources and the organisation are those of the folder's own record.
Morvane::HostedProject Describe(const ProjectServerContext& services, ServedProject& project) {
    const ProjectListing& listing = project.Listing();
    // A missing or unreadable record comes back empty. The id and name are then set from the
    // listing, so the project can still be told apart from others.
    Morvane::HostedProject hosted = project.Folder().ReadRecord();
    hosted.mutable_project()->set_id(listing.id);
    hosted.mutable_project()->set_name(listing.name);

    Morvane::SyncServer& server = *hosted.mutable_syncserver();
    // Drops whatever the record says about its server, so that no address or id stored in the
    // folder gets to the client.
    server.Clear();
    server.set_machinename(ServerName(services, listing.host));
    server.set_serverid(std::string(project.ServerId()));
    server.set_isonline(true);
    server.mutable_endpointaddresses()->Assign(listing.endpoints.begin(), listing.endpoints.end());
    // Addresses in the listing are handed out alone. The sync server's own endpoint is added only
    // when the listing has none, so the list has at least one entry.
    if (listing.endpoints.empty())
        server.add_endpointaddresses(services.syncServer.Endpoint());
    return hosted;
}

/// A generated service, with what every one of ours needs.
template <class Generated>
class GatedService : public Generated::Service {
public:
    explicit GatedService(const ProjectServerContext& services)
        : m_Services(services), m_Gate(services.accounts, services.calls) {}

protected:
    // A copy of the context: its references still lead to the shared objects, while the machine
    // name is a string of this service's own.
    ProjectServerContext m_Services;
    GrpcGate m_Gate;
};

class Authentication final : public GatedService<Morvane::AuthenticationService> {
public:
    using GatedService::GatedService;

    grpc::Status GetUserInfo(grpc::ServerContext* context, const google::protobuf::Empty* request,
                             Morvane::UserInfo* reply) override {
        return m_Gate.ServeUser("GetUserInfo", *context, *request, [&](const DemoUser& user) {
            reply->set_id(user.id);
            reply->set_name(user.name);
            // Left unset for a user without an expiry, so the client can tell that from a time of
            // 0.
            if (user.sessionExpiry)
                reply->mutable_sessionexpiry()->set_seconds(user.sessionExpiry->UnixSeconds());
        });
    }

    grpc::Status GetSyncServerAccessToken(grpc::ServerContext* context,
                                          const Morvane::SyncServerAccessTokenRequest* request,
                                          Morvane::SyncServerAccessTokenResponse* reply) override {
        return m_Gate.ServeUser("GetSyncServerAccessToken", *context, *request, [&](const DemoUser& user) {
            // The token is made out for this user and for the server id as the client sent it,
            // which is the id that Describe puts into a project's sync server.
            reply->set_token(m_Services.accounts.IssueSyncToken({user.id, request->serverid()}));
        });
    }
};

class ProjectList final : public GatedService<Morvane::ViewerService> {
public:
    using GatedService::GatedService;

    // Fills two lists that may differ in length. The ids cover every project that the user is a
    // member of, while the descriptions cover only those that are online and wanted, so an offline
    // project shows up as an id alone.
    grpc::Status ListProjects(grpc::ServerContext* context, const Morvane::ListViewerProjectsRequest* request,
                              Morvane::ListViewerProjectsResponse* reply) override {
        return m_Gate.ServeUser("ListProjects", *context, *request, [&](const DemoUser& user) {
            for (const auto& project : m_Services.projects.All()) {
                if (!project->IsMember(user.id))
                    continue;
                const ProjectListing& listing = project->Listing();
                reply->add_userprojectids(listing.id);
                // Cloud projects are described only to clients that ask for them; projects on
                // other hosts are not subject to this switch.
                const bool isWanted = listing.host != HostKind::Cloud || request->config().includecloudsyncserver();
                if (listing.isOnline && isWanted)
                    *reply->add_projects() = Describe(m_Services, *project);
            }
        });
    }
};

// Shares projects by link. GetLink and SetLinkPermission name the project by id and are for
// members, through OwnProject; GetProjectInfo starts from a link token and leaves the decision to
// the project's MayView.
class LinkSharing final : public GatedService<Morvane::LinkSharingService> {
public:
    using GatedService::GatedService;

    grpc::Status GetLink(grpc::ServerContext* context, const Morvane::GetLinkRequest* request,
                         Morvane::GetLinkResponse* reply) override {
        return m_Gate.ServeUser("GetLink", *context, *request, [&](const DemoUser& user) {
            DescribeLink(*OwnProject(request->hostedprojectid(), user), *reply);
        });
    }

    grpc::Status SetLinkPermission(grpc::ServerContext* context, const Morvane::SetLinkPermissionRequest* request,
                                   Morvane::GetLinkResponse* reply) override {
        return m_Gate.ServeUser("SetLinkPermission", *context, *request, [&](const DemoUser& user) {
            const auto project = OwnProject(request->hostedprojectid(), user);
            // PUBLIC opens the link, and any other value makes it private.
            project->SetLinkPublic(request->permission() == Morvane::PUBLIC);
            DescribeLink(*project, *reply);
        });
    }

    grpc::Status GetProjectInfo(grpc::ServerContext* context, const Morvane::GetProjectInfoRequest* request,
                                Morvane::GetProjectInfoResponse* reply) override {
        return m_Gate.ServeUser("GetProjectInfo", *context, *request, [&](const DemoUser& user) {
            const auto project = LinkedProject(request->linktoken());
            // A link that exists but is closed to this user gives PERMISSION_DENIED, whereas an
            // unknown token has already ended in NOT_FOUND inside LinkedProject.
            if (!project->MayView(user.id))
                throw Refusal{grpc::PERMISSION_DENIED, "The link is private"};
            *reply->mutable_hostedproject() = Describe(m_Services, *project);
        });
    }

private:
    // Does not return null: it throws a Refusal instead, so callers use the result unchecked. Both
    // ids must match, so a known project id with another server's id counts as not found, and
    // membership is looked at only after that.
    std::shared_ptr<ServedProject> OwnProject(const Morvane::HostedProjectId& id, const DemoUser& user) const {
        auto project = m_Services.projects.Find(id.projectid());
        if (!project || project->ServerId() != id.serverid())
            throw Refusal{grpc::NOT_FOUND, "There is no such project"};
        if (!project->IsMember(user.id))
            throw Refusal{grpc::PERMISSION_DENIED, "Only members may share a project"};
        return project;
    }

    // Compares the token with that of each project in a copy of the list, so the catalog is not
    // locked during the search. Throws if none matches, and so does not return null either.
    std::shared_ptr<ServedProject> LinkedProject(const std::string& linkToken) const {
        for (const auto& project : m_Services.projects.All()) {
            if (project->LinkToken() == linkToken)
                return project;
        }
        throw Refusal{grpc::NOT_FOUND, "There is no such link"};
    }

    // Both link calls answer through this, so SetLinkPermission reports the state read back from
    // the project. A token of "abc" gives a URI that ends in /p/abc.
    static void DescribeLink(const ServedProject& project, Morvane::GetLinkResponse& link) {
        link.set_linktoken(project.LinkToken());
        link.set_domain(k_LinkDomain);
        link.set_uri(std::string("https://") + k_LinkDomain + "/p/" + project.LinkToken());
        link.set_permission(project.IsLinkPublic() ? Morvane::PUBLIC : Morvane::PRIVATE);
    }
};

} // namespace

// Each service gets a gate of its own, but all the gates are built on the same accounts and call
// monitor.
void AddProjectServerServices(GrpcServer& server, const ProjectServerContext& context) {
    server.Add(std::make_shared<Authentication>(context));
    server.Add(std::make_shared<ProjectList>(context));
    server.Add(std::make_shared<LinkSharing>(context));
}

} // namespace Quarn
