#pragma once

#include "local_services/common/ServerTls.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grpc {
class Server;
class Service;
} // namespace grpc

namespace Quarn {

/// A gRPC server on loopback that can be stopped and started again on the same port.
class GrpcServer {
public:
    /// Port 0 takes a free one at the first start. Without `tls` it speaks plain gRPC.
    explicit GrpcServer(int port, std::optional<ServerTls> tls = std::nullopt);
    ~GrpcServer();

    /// Takes effect at the next start.
    void Add(std::shared_ptr<grpc::Service> service);
    /// Throws std::runtime_error when the port is taken or the TLS files cannot be read.
    void Start();
    /// Breaks off the calls under way, as a server that goes down would.
    void Stop();

    int Port() const { return m_Port; }
    /// "127.0.0.1:port".
    std::string Endpoint() const;
    bool UsesTls() const { return m_Tls.has_value(); }

private:
    std::atomic<int> m_Port;
    std::optional<ServerTls> m_Tls;
    std::vector<std::shared_ptr<grpc::Service>> m_Services;
    std::unique_ptr<grpc::Server> m_Server;
};

} // namespace Quarn
