#include "services/projectserver/ProjectServerClient.h"

#include "ProjectServer/Authentication.grpc.pb.h"
#include "ProjectServer/LinkSharing.grpc.pb.h"
#include "ProjectServer/Viewer.grpc.pb.h"
#include "core/Errors.h"
#include "platform/DeploymentSettings.h"
#include "services/projectserver/AuthenticationException.h"
#include "services/projectserver/Converter.h"
#include "services/projectserver/ProjectListMerge.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/remote/GrpcUtils.h"
#include "syncmodel/remote/ServiceCallInvoker.h"
#include "syncmodel/storage/PlayerStorage.h"

#include <grpcpp/channel.h>

namespace Quarn {
namespace {

using Authentication = Morvane::AuthenticationService::Stub;
using LinkSharing = Morvane::LinkSharingService::Stub;
using Viewer = Morvane::ViewerService::Stub;

constexpr const char* k_UserInfoPrefix = ".userinfo-";
constexpr const char* k_ProjectListPrefix = ".userhostedprojects-";
constexpr std::chrono::days k_UserInfoLifetime{30};

constexpr int k_MaxReplyBytes = 128 << 20;
// The library's own limit of two minutes would keep refusing calls long after the network is back.
constexpr int k_MaxReconnectBackoffMs = 2000;

/// A server that stops answering must not hold up a refresh, or anything that waits for one, for longer.
constexpr std::chrono::seconds k_CallDeadline{15};
/// Pings find a connection whose server has gone quiet, so that the next call opens a new one.
constexpr std::chrono::seconds k_KeepAliveInterval{30};
constexpr std::chrono::seconds k_KeepAliveTimeout{10};

ChannelPtr OpenChannel(const std::string& address) {
    const auto uri = Uri::Parse(address);
    if (!uri)
        throw std::invalid_argument("The project server's address is not a URI");
    ChannelOptions options = GrpcUtils::BuildClientKeepAliveOptions(k_KeepAliveInterval, k_KeepAliveTimeout);
    options.push_back({GRPC_ARG_MAX_RECEIVE_MESSAGE_LENGTH, k_MaxReplyBytes});
    options.push_back({GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, k_MaxReconnectBackoffMs});
    return GrpcUtils::CreateChannel(*uri, options);
}

/// Runs a call on the user's behalf, giving a rejected token an error of its own.
template <class Operation>
auto GrpcCall(const Operation& operation) {
    try {
        return operation();
    } catch (const RpcException& error) {
        if (error.StatusCode() == grpc::UNAUTHENTICATED)
            std::throw_with_nested(AuthenticationException());
        throw;
    }
}

template <class Request>
Request RequestAbout(const QuarnProject& project) {
    Request request;
    request.mutable_hostedprojectid()->set_projectid(project.ProjectId);
    request.mutable_hostedprojectid()->set_serverid(project.Host.ServerId);
    return request;
}

} // namespace

ProjectServerClient::ProjectServerClient(const std::string& address, std::string appId,
                                         std::filesystem::path userDataFolder, std::string machineName)
    : m_Channel(OpenChannel(address)),
      m_AppId(std::move(appId)),
      m_Cache(std::move(userDataFolder)),
      m_MachineName(std::move(machineName)) {}

std::string ProjectServerClient::ProjectServerAddress(const DeploymentSettings& settings,
                                                      RegionUtils::Provider provider, bool web) {
    return ProjectServerAddress(settings, provider, CloudConfiguration::GetEnvironment(), web);
}

std::string ProjectServerClient::ProjectServerAddress(const DeploymentSettings& settings,
                                                      RegionUtils::Provider provider, CloudEnvironment environment,
                                                      bool web) {
    if (environment != CloudEnvironment::Other) {
        const std::string subdomain = (web ? "web." : "") + settings.cloud.projectSubdomain;
        const int port = web ? settings.local.projectWebPort : settings.local.projectPort;
        return CloudConfiguration::GetServiceAddress(settings, provider, environment, subdomain, port, "project");
    }
    const auto uri = Uri::Parse(CloudConfiguration::GetEnvFromSystemEnv().value_or(""));
    if (!uri)
        throw std::invalid_argument("Invalid URL provided");
    return uri->ToString();
}

template <class Stub, class Method, class Request>
auto ProjectServerClient::Call(Method Stub::*method, const Request& request, const std::string& accessToken,
                               const CancellationToken& cancellation) const {
    const ServiceCallInvoker invoker(m_AppId, [&](CallMetadata& headers, const CancellationToken&) {
        GrpcUtils::AddAuthorizationHeader(headers, accessToken);
    });
    const CancellationSource either(cancellation, m_Lifetime.Token());
    Stub stub(m_Channel);
    try {
        auto call = invoker.CreateCall(either.Token());
        call.Context()->set_deadline(std::chrono::system_clock::now() + k_CallDeadline);
        return call.Unary(stub, method, request);
    } catch (const CancelledError&) {
        // A caller that did not ask to stop must see a failure, or it would report nothing.
        cancellation.ThrowIfCancelled();
        throw RpcException(grpc::CANCELLED, "Cancelled");
    }
}

QuarnUser ProjectServerClient::GetUserInfo(const std::string& accessToken) const {
    m_Cache.Purge(k_UserInfoPrefix, k_UserInfoLifetime);
    const Morvane::UserInfo info =
        GrpcCall([&] { return Call(&Authentication::GetUserInfo, google::protobuf::Empty(), accessToken); });
    m_Cache.Write(k_UserInfoPrefix + HashingUtils::HashText(accessToken).ToString(), info);
    return Converter::ToApi(info, accessToken);
}

QuarnProjectCollection ProjectServerClient::ListProjects(const QuarnUser& user, const PlayerStorage& storage,
                                                         const CancellationToken& cancellation) const {
    using enum QuarnProjectCollection::StatusOption;
    const std::string cacheName = k_ProjectListPrefix + user.UserId;
    Morvane::ListViewerProjectsRequest request;
    request.mutable_config()->set_includecloudsyncserver(true);

    QuarnProjectCollection collection;
    Morvane::ListViewerProjectsResponse response;
    try {
        response = Call(&Viewer::ListProjects, request, user.AccessToken, cancellation);
        m_Cache.Write(cacheName, response);
    } catch (const RpcException& error) {
        m_Cache.Read(cacheName, response);
        collection.Status = error.StatusCode() == grpc::UNAUTHENTICATED ? AuthenticationError : ConnectionError;
        collection.ErrorMessage = error.Detail();
    }
    collection.Projects = MergeProjectList(response, storage.GetLocalProjects(), m_MachineName);
    return collection;
}

std::string ProjectServerClient::GetSyncServerAccessToken(const std::string& accessToken, const std::string& serverId,
                                                          const CancellationToken& cancellation) const {
    // The access type stays at its default, which asks for viewing.
    Morvane::SyncServerAccessTokenRequest request;
    request.set_serverid(serverId);
    return Call(&Authentication::GetSyncServerAccessToken, request, accessToken, cancellation).token();
}

QuarnProject ProjectServerClient::GetSharingProjectInfo(const std::string& accessToken,
                                                        const std::string& linkToken) const {
    Morvane::GetProjectInfoRequest request;
    request.set_linktoken(linkToken);
    const auto response = GrpcCall([&] { return Call(&LinkSharing::GetProjectInfo, request, accessToken); });
    return Converter::ToApi(std::make_shared<Morvane::HostedProject>(response.hostedproject()),
                            QuarnProject::SourceOption::ProjectServer, m_MachineName);
}

SharingLinkInfo ProjectServerClient::GetSharingLinkInfo(const std::string& accessToken,
                                                        const QuarnProject& project) const {
    const auto request = RequestAbout<Morvane::GetLinkRequest>(project);
    return Converter::ToApi(GrpcCall([&] { return Call(&LinkSharing::GetLink, request, accessToken); }));
}

SharingLinkInfo ProjectServerClient::UpdateSharingLinkPermission(const std::string& accessToken,
                                                                 const QuarnProject& project,
                                                                 LinkPermission permission) const {
    auto request = RequestAbout<Morvane::SetLinkPermissionRequest>(project);
    request.set_permission(static_cast<Morvane::LinkPermissionData>(permission));
    return Converter::ToApi(GrpcCall([&] { return Call(&LinkSharing::SetLinkPermission, request, accessToken); }));
}

} // namespace Quarn
