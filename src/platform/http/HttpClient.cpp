/*
 * Runs HTTP requests on libcurl's multi interface without a thread of its own, so they move only
 * while Update is called. Send puts an exchange in the list and returns its task. Update ends the
 * cancelled exchanges, lets libcurl work on the others, and then completes the tasks of all that
 * have ended. Losing its transfer is what marks an exchange as ended.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/HttpTransfer.h"

#include <algorithm>
#include <list>

namespace Quarn {

namespace {

struct Exchange {
    TaskSource<HttpResponse> result;
    CancellationToken cancellation;
    /// None once the response is known.
    std::unique_ptr<HttpTransfer> transfer;
    HttpResponse response;
};

HttpResponse CancelledResponse() {
    return {.outcome = HttpOutcome::Cancelled, .error = "The request was cancelled"};
}

} // namespace

struct HttpClient::State {
    // Declared before the exchanges and so destroyed after them.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), &curl_multi_cleanup};
    std::list<Exchange> exchanges;

    // The handle leaves the multi handle before the transfer that owns it is destroyed. An
    // exchange without a transfer just has its response replaced.
    void End(Exchange& exchange, HttpResponse response) const {
        if (exchange.transfer)
            curl_multi_remove_handle(multi.get(), exchange.transfer->Handle());
        exchange.transfer.reset();
        exchange.response = std::move(response);
    }

    void Advance() {
        int count = 0;
        curl_multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
            // The search must succeed: a handle is in the multi handle only while an exchange in
            // the list holds its transfer.
            Exchange& exchange = *std::ranges::find_if(exchanges, [&](const Exchange& candidate) {
                return candidate.transfer && candidate.transfer->Handle() == message->easy_handle;
            });
            // Finish and the result code are evaluated before End runs, which matters because
            // removing the handle invalidates the message.
            End(exchange, exchange.transfer->Finish(message->data.result));
        }
    }

    /// Continuations may send again or destroy the client, so they run once it is no longer needed.
    void CompleteEnded() {
        std::vector<Exchange> ended;
        exchanges.remove_if([&](Exchange& exchange) {
            if (exchange.transfer)
                return false;
            ended.push_back(std::move(exchange));
            return true;
        });
        for (Exchange& exchange : ended)
            exchange.result.SetResult(std::move(exchange.response));
    }
};

HttpClient::HttpClient() {
    // Runs once for the process, and before the State below creates its multi handle.
    [[maybe_unused]] static const CURLcode s_Initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_State = std::make_unique<State>();
}

// Requests still under way complete as cancelled, so their tasks are not left waiting.
HttpClient::~HttpClient() {
    for (Exchange& exchange : m_State->exchanges)
        m_State->End(exchange, CancelledResponse());
    m_State->CompleteEnded();
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken cancellation) {
    Exchange& exchange = m_State->exchanges.emplace_back();
    exchange.cancellation = std::move(cancellation);
    if (HttpTransfer::IsWellFormed(request)) {
        exchange.transfer = std::make_unique<HttpTransfer>(request);
        curl_multi_add_handle(m_State->multi.get(), exchange.transfer->Handle());
    } else {
        // No result is set here: without a transfer the exchange already counts as ended, and the
        // next Update completes it.
        exchange.response.error = "The address or a header is malformed";
    }
    return exchange.result.GetTask();
}

void HttpClient::Update() {
    if (m_State->exchanges.empty())
        return;
    // Cancellation comes before Advance, so it wins over a response that this update would have
    // brought in.
    for (Exchange& exchange : m_State->exchanges) {
        if (exchange.cancellation.IsCancelled())
            m_State->End(exchange, CancelledResponse());
    }
    m_State->Advance();
    // Has to stay the last step, since m_State may be gone when it returns.
    m_State->CompleteEnded();
}

} // namespace Quarn
