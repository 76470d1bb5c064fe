#pragma once

#include "local_services/common/CallMonitor.h"
#include "local_services/common/ServerTls.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Quarn {

/// The one HTTP server on loopback, to which every web service adds its routes.
class WebServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// Port 0 takes a free one at the first start. Without `tls` it speaks plain HTTP.
    WebServer(int port, CallMonitor& calls, std::optional<ServerTls> tls = std::nullopt);
    ~WebServer();

    /// Adds a route, which takes effect at the next start. The path is a regular expression whose groups the handler
    /// finds in `Request::matches`. Handlers run side by side, each after the call monitor has seen its request.
    void Route(std::string verb, std::string path, Handler handler);
    /// Throws std::runtime_error when the port is taken or the TLS files cannot be used.
    void Start();
    void Stop();
    /// A handler that waits must return soon after this turns true.
    bool IsStopping() const { return m_IsStopping; }

    /// "http://127.0.0.1:port", or https with TLS.
    std::string Address() const;

private:
    struct RouteEntry {
        std::string verb;
        std::string path;
        Handler handler;
    };

    void Register(const RouteEntry& route);
    bool Admit(const httplib::Request& request, httplib::Response& response);
    void Bind();

    int m_Port;
    CallMonitor& m_Calls;
    std::optional<ServerTls> m_Tls;
    std::vector<RouteEntry> m_Routes;
    std::unique_ptr<httplib::Server> m_Server;
    std::atomic<bool> m_IsStopping = false;
    std::thread m_Listener;
};

} // namespace Quarn
