#pragma once

#include "core/Cancellation.h"
#include "core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quarn {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// An http or https address.
    std::string url;
    /// Names and values. An empty value is sent as such.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The limit on the whole exchange. Without one, only connecting is limited.
    std::optional<Duration> timeout;
};

enum class HttpOutcome { Success, ErrorStatus, TimedOut, Cancelled, ConnectionFailed };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionFailed;
    /// 0 when no complete answer came.
    int status = 0;
    std::string body;
    /// Why the request failed. It never quotes the address, a header or a body, so it is safe to log.
    std::string error;

    bool Succeeded() const { return outcome == HttpOutcome::Success; }
};

/// Runs any number of HTTP requests side by side without a thread of its own. Main thread only.
///
/// Certificates are verified. Redirects are followed, but never from https to http, and an Authorization header does
/// not travel to another host or port.
class HttpClient {
public:
    HttpClient();
    /// Requests still under way end as cancelled.
    ~HttpClient();

    /// Starts a request. The task completes inside a later `Update` and never fails: a status of 400 or more, a
    /// time-out, cancellation and a broken connection are all told by the response.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation = {});

    /// Moves every request on as far as it can go without waiting.
    void Update();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Quarn
