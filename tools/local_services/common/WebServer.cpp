/*
 * Runs an HTTP or HTTPS server on a thread of its own and sends each routed request through the
 * call monitor before its handler. Routes are only stored when added; Start makes a new library
 * server, registers them, binds the port and then listens. Stop raises a flag that waiting calls
 * look at, and joins the listener. The port found at the first start is kept for later ones.
 */
#include "local_services/common/WebServer.h"

#include "core/Text.h"
#include "local_services/common/Loopback.h"

#include <httplib.h>

#include <stdexcept>

namespace Quarn {
namespace {

// Every open connection, and so every long poll, occupies a thread.
constexpr std::size_t k_ThreadCount = 32;

ReceivedCall Describe(const httplib::Request& request) {
    ReceivedCall call{.method = request.method + " " + request.target, .request = request.body};
    // A header may occur more than once; emplace keeps the first value under the lower-case name.
    for (const auto& [name, value] : request.headers)
        call.headers.emplace(ToLowerAscii(name), value);
    return call;
}

/// The library's default would let a second server share the port unnoticed.
void ReuseAddressOnly(socket_t socket) {
    // Address reuse lets a restarted server bind its port while closed connections of the previous
    // run still linger in the TCP stack.
    const int enabled = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &enabled, sizeof enabled);
}

std::unique_ptr<httplib::Server> MakeServer(const std::optional<ServerTls>& tls) {
    if (!tls)
        return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str());
    // The library's constructor does not throw for unusable TLS files but leaves the server
    // invalid, so it has to be asked.
    if (!server->is_valid())
        throw std::runtime_error("The certificate " + tls->certificate.string() + " or its key cannot be used");
    return server;
}

} // namespace

WebServer::WebServer(int port, CallMonitor& calls, std::optional<ServerTls> tls)
    : m_Port(port), m_Calls(calls), m_Tls(std::move(tls)) {}

WebServer::~WebServer() {
    Stop();
}

void WebServer::Route(std::string verb, std::string path, Handler handler) {
    m_Routes.push_back({std::move(verb), std::move(path), std::move(handler)});
}

void WebServer::Start() {
    if (m_Listener.joinable())
        return;

    // The flag is still set from an earlier Stop. Left so, every hold or delay would be given up
    // at once after a restart.
    m_IsStopping = false;
    m_Server = MakeServer(m_Tls);
    m_Server->new_task_queue = [] { return new httplib::ThreadPool(k_ThreadCount); };
    m_Server->set_socket_options(ReuseAddressOnly);
    // Stopping would otherwise wait for idle connections to time out.
    m_Server->set_keep_alive_max_count(1);
    m_Server->set_keep_alive_timeout(1);
    for (const RouteEntry& route : m_Routes)
        Register(route);
    // Binding happens before the thread exists, so a taken port throws to the caller of Start and
    // leaves no listener behind; Start can then be called again.
    Bind();

    m_Listener = std::thread([this] { m_Server->listen_after_bind(); });
    // A stop that came before the listening began would be lost.
    while (!m_Server->is_running())
        std::this_thread::yield();
}

void WebServer::Stop() {
    if (!m_Listener.joinable())
        return;
    // The flag must be raised before the join: the listener ends only after its worker threads do,
    // and those may sit in a held call or a long poll that waits for this flag.
    m_IsStopping = true;
    m_Server->stop();
    m_Listener.join();
}

std::string WebServer::Address() const {
    return (m_Tls ? "https://" : "http://") + LoopbackEndpoint(m_Port);
}

void WebServer::Register(const RouteEntry& route) {
    // The lambda owns a copy of the handler, so it does not depend on the route entry, which moves
    // when m_Routes grows.
    const Handler admitted = [this, handler = route.handler](const auto& request, auto& response) {
        if (Admit(request, response))
            handler(request, response);
    };
    // Route stores the verb unchecked, so an unknown one throws only here, from Start, before the
    // port is bound.
    if (route.verb == "GET")
        m_Server->Get(route.path, admitted);
    else if (route.verb == "POST")
        m_Server->Post(route.path, admitted);
    else if (route.verb == "PUT")
        m_Server->Put(route.path, admitted);
    else if (route.verb == "PATCH")
        m_Server->Patch(route.path, admitted);
    else if (route.verb == "DELETE")
        m_Server->Delete(route.path, admitted);
    else
        throw std::invalid_argument("Unknown HTTP verb " + route.verb);
}

// Tells whether the handler is to run; on a fault the response is already filled in. Here the wait
// is cut short by the server's stopping, not by the client's going away, and without a fault the
// handler still runs afterwards.
bool WebServer::Admit(const httplib::Request& request, httplib::Response& response) {
    const auto fault = m_Calls.Admit(Describe(request), [this] { return IsStopping(); });
    if (fault) {
        response.status = fault->status;
        response.set_content(fault->detail, "text/plain");
    }
    return !fault;
}

void WebServer::Bind() {
    // Port 0 lets the library choose, say 50123, which is stored and asked for by name next time.
    // A fixed port yields itself or -1, and the library's own failure value is negative too, so
    // one test covers both.
    const int boundPort = m_Port == 0                                      ? m_Server->bind_to_any_port(k_LoopbackHost)
                          : m_Server->bind_to_port(k_LoopbackHost, m_Port) ? m_Port
                                                                           : -1;
    if (boundPort < 0)
        throw std::runtime_error("Cannot listen on " + LoopbackEndpoint(m_Port));
    m_Port = boundPort;
}

} // namespace Quarn
