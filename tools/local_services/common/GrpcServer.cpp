/*
 * Builds a fresh gRPC server from the stored port, TLS files and services at each start, and drops
 * it at each stop. The services and the bound port outlive the running server, which is what makes
 * a restart on the same endpoint possible. Whether m_Server is set tells Start and Stop if there
 * is anything to do.
 */
#include "local_services/common/GrpcServer.h"

#include "local_services/common/Loopback.h"
#include "platform/Files.h"

#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

#include <stdexcept>

namespace Quarn {
namespace {

constexpr int k_ShortestPingIntervalMs = 1000;
// Threads beyond this many end as soon as they are idle, and making them anew costs more than serving an item.
constexpr int k_IdleThreadsKept = 32;

std::string ReadPem(const std::filesystem::path& file) {
    auto content = ReadFile(file);
    if (!content)
        throw std::runtime_error("There is no file " + file.string());
    return std::move(*content);
}

std::shared_ptr<grpc::ServerCredentials> Credentials(const std::optional<ServerTls>& tls) {
    if (!tls)
        return grpc::InsecureServerCredentials();
    grpc::SslServerCredentialsOptions options;
    // The files are read at each start, so a restart picks up renewed ones. A missing file throws
    // before m_Server is set, and Start can then be tried again.
    options.pem_key_cert_pairs.push_back({.private_key = ReadPem(tls->key), .cert_chain = ReadPem(tls->certificate)});
    return grpc::SslServerCredentials(options);
}

} // namespace

GrpcServer::GrpcServer(int port, std::optional<ServerTls> tls) : m_Port(port), m_Tls(std::move(tls)) {}

GrpcServer::~GrpcServer() {
    Stop();
}

void GrpcServer::Add(std::shared_ptr<grpc::Service> service) {
    m_Services.push_back(std::move(service));
}

void GrpcServer::Start() {
    if (m_Server)
        return;

    grpc::ServerBuilder builder;
    // Two servers must never share a port unnoticed.
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    // Clients may ping while no call is open, as often as once per second. By its defaults gRPC
    // counts such frequent pings as abuse and closes the connection.
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, k_ShortestPingIntervalMs);
    builder.SetSyncServerOption(grpc::ServerBuilder::MAX_POLLERS, k_IdleThreadsKept);
    // The builder takes bare pointers; m_Services keeps the services alive while the server runs.
    for (const auto& service : m_Services)
        builder.RegisterService(service.get());

    int boundPort = 0;
    builder.AddListeningPort(Endpoint(), Credentials(m_Tls), &boundPort);
    m_Server = builder.BuildAndStart();
    if (!m_Server)
        throw std::runtime_error("Cannot listen on " + Endpoint());
    // With port 0 the system picks one, say 50123; storing it makes the next start ask for 50123
    // again.
    m_Port = boundPort;
}

void GrpcServer::Stop() {
    // A deadline of now cancels pending calls instead of letting them finish.
    if (m_Server)
        m_Server->Shutdown(std::chrono::system_clock::now());
    m_Server.reset();
}

std::string GrpcServer::Endpoint() const {
    return LoopbackEndpoint(m_Port);
}

} // namespace Quarn
