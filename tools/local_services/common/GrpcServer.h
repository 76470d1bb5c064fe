#pragma once

#include <atomic>
#include <memory>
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
    /// Port 0 takes a free one at the first start.
    explicit GrpcServer(int port);
    ~GrpcServer();

    /// Takes effect at the next start.
    void Add(std::shared_ptr<grpc::Service> service);
    /// Throws std::runtime_error when the port is taken.
    void Start();
    /// Breaks off the calls under way, as a server that goes down would.
    void Stop();

    int Port() const { return m_Port; }
    /// "127.0.0.1:port".
    std::string Endpoint() const;

private:
    std::atomic<int> m_Port;
    std::vector<std::shared_ptr<grpc::Service>> m_Services;
    std::unique_ptr<grpc::Server> m_Server;
};

} // namespace Quarn
