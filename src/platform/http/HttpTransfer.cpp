/*
 * Turns one request into a configured curl easy handle, and curl's result code into a response.
 * The constructor sets up the address, method, body, headers, limits and authorities; the handle
 * is then run from outside, and its result code goes to `Finish`. A request must have passed
 * `IsWellFormed` first, because the constructor parses the address again and has no answer for one
 * that does not parse. While the handle runs, curl appends to `m_Body` and reads `m_Headers`, so
 * the object must outlive the run.
 */
#include "platform/http/HttpTransfer.h"

#include "core/Uri.h"
#include "platform/http/TrustedAuthorities.h"

#include <fmt/core.h>

#include <algorithm>

namespace Quarn {

namespace {

constexpr long k_ConnectTimeoutSeconds = 30;
constexpr long k_MostRedirects = 5;
constexpr long k_FirstErrorStatus = 400;

// curl calls this once per piece of the answer, with the string set as `CURLOPT_WRITEDATA`.
// Returning another number than the bytes offered would make curl abort the transfer.
std::size_t AppendToBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The enumerator's value is the index, so the names must stay in the order of `HttpMethod`:
// `Patch` is 3 and gives "PATCH".
const char* NameOf(HttpMethod method) {
    constexpr const char* k_Names[] = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    return k_Names[static_cast<std::size_t>(method)];
}

bool HoldsLineBreak(std::string_view text) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the zero byte in the set; a plain C string would end before it.
    // Headers reach curl as C strings, which a zero byte would cut short.
    return text.find_first_of("\r\n\0"sv) != std::string_view::npos;
}

} // namespace

HttpTransfer::HttpTransfer(const HttpRequest& request) : m_Handle(curl_easy_init()) {
    SetAddress(request.url);
    SetMethodAndBody(request);
    SetHeaders(request);
    curl_easy_setopt(m_Handle, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(m_Handle, CURLOPT_WRITEDATA, &m_Body);
    curl_easy_setopt(m_Handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(m_Handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_Handle, CURLOPT_CONNECTTIMEOUT, k_ConnectTimeoutSeconds);
    // Rounding up turns a limit of 0.3 ms into 1 ms. Rounded down it would be 0, which curl takes
    // as no limit.
    if (request.timeout)
        curl_easy_setopt(m_Handle, CURLOPT_TIMEOUT_MS,
                         std::chrono::ceil<std::chrono::milliseconds>(*request.timeout).count());
    // Otherwise giving up waits for the name look-up, and the frame with it.
    curl_easy_setopt(m_Handle, CURLOPT_QUICK_EXIT, 1L);
    TrustAuthorities();
}

HttpTransfer::~HttpTransfer() {
    // The handle goes first, since curl keeps a pointer to the header list and does not copy it.
    curl_easy_cleanup(m_Handle);
    curl_slist_free_all(m_Headers);
}

bool HttpTransfer::IsWellFormed(const HttpRequest& request) {
    const auto uri = Uri::Parse(request.url);
    return uri && uri->IsHttp() && std::ranges::none_of(request.headers, [](const auto& header) {
               return HoldsLineBreak(header.first) || HoldsLineBreak(header.second);
           });
}

// Moves the body out, so call it once, after the run. A 403 keeps its body and status, while a
// connection that breaks halfway through a 200 drops the partial body and reports status 0.
HttpResponse HttpTransfer::Finish(CURLcode result) {
    if (result != CURLE_OK) {
        return {.outcome = result == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::ConnectionFailed,
                .error = curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(m_Handle, CURLINFO_RESPONSE_CODE, &status);
    const bool failed = status >= k_FirstErrorStatus;
    return {.outcome = failed ? HttpOutcome::ErrorStatus : HttpOutcome::Success,
            .status = static_cast<int>(status),
            .body = std::move(m_Body),
            .error = failed ? fmt::format("HTTP status {}", status) : ""};
}

void HttpTransfer::SetAddress(const std::string& url) {
    const Uri uri = Uri::Parse(url).value();
    curl_easy_setopt(m_Handle, CURLOPT_URL, url.c_str());
    // Redirects from https may lead to https alone, those from http to either. Other schemes, such
    // as file, are refused in both cases.
    curl_easy_setopt(m_Handle, CURLOPT_REDIR_PROTOCOLS_STR, uri.scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(m_Handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_Handle, CURLOPT_MAXREDIRS, k_MostRedirects);
    // Through a proxy, a plain request meant for this device would leave it.
    if (uri.IsLoopback())
        curl_easy_setopt(m_Handle, CURLOPT_PROXY, "");
}

void HttpTransfer::TrustAuthorities() {
    const auto authorities = TrustedAuthorities();
    if (!authorities)
        return;
    // curl copies the bundle. Peer and host verification stay at their defaults, which are on.
    curl_blob blob{.data = const_cast<char*>(authorities->data()), .len = authorities->size(), .flags = CURL_BLOB_COPY};
    // This replaces curl's own bundle and does not add to it, which is why `TrustedAuthorities`
    // puts the system's authorities in front.
    curl_easy_setopt(m_Handle, CURLOPT_CAINFO_BLOB, &blob);
}

void HttpTransfer::SetMethodAndBody(const HttpRequest& request) {
    if (request.method == HttpMethod::Get)
        return;
    if (request.method != HttpMethod::Delete || !request.body.empty()) {
        // The size must come before the copy: curl copies that many bytes at once, and without a
        // size would stop at the first zero byte.
        curl_easy_setopt(m_Handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(m_Handle, CURLOPT_COPYPOSTFIELDS, request.body.data());
    }
    if (request.method != HttpMethod::Post) {
        curl_easy_setopt(m_Handle, CURLOPT_CUSTOMREQUEST, NameOf(request.method));
        // curl keeps such a method across a redirect, so it must keep the body too.
        curl_easy_setopt(m_Handle, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    }
}

void HttpTransfer::SetHeaders(const HttpRequest& request) {
    // To curl, "Name;" is a header without a value and "Name:" withdraws one of its own.
    for (const auto& [name, value] : request.headers)
        m_Headers = curl_slist_append(m_Headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // Without these, curl may wait for the server's consent before a large body, and labels a body
    // as form data. A Content-Type from the caller stands earlier in the list and is still sent.
    for (const char* withdrawn : {"Expect:", "Content-Type:"})
        m_Headers = curl_slist_append(m_Headers, withdrawn);
    curl_easy_setopt(m_Handle, CURLOPT_HTTPHEADER, m_Headers);
}

} // namespace Quarn
