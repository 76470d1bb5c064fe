/*
 * Keeps one GET waiting at the notification address and sends the next as soon as it is answered.
 * Connect starts the loop of Poll and OnAnswer; OnFailure puts a growing wait before the next
 * Poll. The loop's state sits in a Connection that pending callbacks hold only weakly, and Close
 * cancels and releases it, so a late answer or timer finds it gone or cancelled and stops. The
 * last event id belongs to the client, so a later Connect resumes from it.
 */
#include "annotations/client/LongPollingClient.h"

#include "core/Cancellation.h"
#include "core/Timer.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Quarn {

// Made anew by each Connect, so a callback left from an earlier connection cannot act on a later
// one.
struct LongPollingClient::Connection {
    CancellationSource cancellation;
    /// Consecutive failed GETs.
    int failures = 0;
    Subscription retry;
};

DelayedCall DelayThrough(std::shared_ptr<WorkQueue> mainThread) {
    return [mainThread](Duration delay, std::function<void()> callback) {
        // The returned subscription is the lasting owner of the callback. The timer and the queued
        // work hold weak pointers, so they find nothing once it has ended.
        auto live = std::make_shared<std::function<void()>>(std::move(callback));
        auto timer = CallAfter(delay, [mainThread, weak = std::weak_ptr(live)] {
            mainThread->Push([weak] {
                if (const auto callback = weak.lock())
                    (*callback)();
            });
        });
        // Ending the subscription drops the callback, even when the timer has already queued it.
        return Subscription([timer = std::make_shared<Subscription>(std::move(timer)), live]() mutable {
            timer->Reset();
            live.reset();
        });
    };
}

LongPollingClient::LongPollingClient(std::string url, std::string token, std::shared_ptr<HttpClient> http,
                                     DelayedCall delay)
    : m_Url(std::move(url)), m_Token(std::move(token)), m_Http(std::move(http)), m_Delay(std::move(delay)) {
    if (m_Url.empty())
        throw std::logic_error("Cannot connect to an empty url.");
}

LongPollingClient::~LongPollingClient() {
    Close();
}

Duration LongPollingClient::RetryDelay(int failures) {
    // Past 2^6 the wait is at its cap anyway, and the power would overflow during a long outage.
    const int exponent = std::clamp(failures, 0, 6);
    // The wait doubles with each failure in a row: 0 gives the initial delay, 3 gives eight times
    // that, until the cap applies.
    return std::chrono::seconds(std::min(k_RetryInitialDelaySeconds << exponent, k_RetryMostDelaySeconds));
}

void LongPollingClient::Connect() {
    if (m_Connection)
        throw std::logic_error("Notification connection already opened.");
    m_Connection = std::make_shared<Connection>();
    // A handler of onOpen may call Close, which empties the member; this copy keeps the cancelled
    // state readable afterwards.
    const auto connection = m_Connection;
    onOpen.Raise();
    if (!connection->cancellation.IsCancelled())
        Poll(connection);
}

void LongPollingClient::Close() {
    // The member is emptied first, so a second or nested Close finds nothing to do.
    if (const auto connection = std::exchange(m_Connection, nullptr)) {
        connection->cancellation.Cancel();
        connection->retry.Reset();
    }
}

void LongPollingClient::Poll(const std::shared_ptr<Connection>& connection) {
    // After event 42 the address ends in "?from=42"; with no id yet it is used unchanged.
    HttpRequest request{
        .method = HttpMethod::Get,
        .url = m_LastEventId > 0 ? fmt::format("{}?from={}", m_Url, m_LastEventId) : m_Url,
        .headers = {{"Content-Type", "application/json"}},
        .timeout = std::chrono::seconds(k_RequestTimeoutSeconds),
    };
    if (!m_Token.empty())
        request.headers.emplace_back("Authorization", m_Token);
    const Task<HttpResponse> answer = m_Http->Send(std::move(request), connection->cancellation.Token());
    answer.OnDone([this, weak = std::weak_ptr(connection), answer] {
        // The feed was closed, or its client destroyed, while the GET was under way.
        const auto connection = weak.lock();
        if (!connection || connection->cancellation.IsCancelled())
            return;
        OnAnswer(connection, answer.Get());
    });
}

void LongPollingClient::OnAnswer(const std::shared_ptr<Connection>& connection, const HttpResponse& response) {
    if (!response.Succeeded())
        return OnFailure(connection);

    LongPollingEventResponse events;
    if (!response.body.empty()) {
        try {
            events = AnnotationJson::ReadEvents(response.body);
        } catch (const MalformedAnswerError& error) {
            Log::Warning("The annotation feed sent an answer that cannot be read: {}", error.what());
            return OnFailure(connection);
        }
        // Stored before the handlers run, so a batch whose handler throws is not requested again.
        m_LastEventId = events.LastEventId;
        try {
            onMessage.Raise(events.Events);
        } catch (const std::exception& error) {
            Log::Error("Annotation notifications were not all applied: {}", error.what());
        }
        // A handler may have closed the feed, or destroyed this client.
        if (connection->cancellation.IsCancelled())
            return;
    }
    // Reached only after an answer that was empty or readable, so unreadable ones keep lengthening
    // the wait.
    connection->failures = 0;
    Poll(connection);
}

void LongPollingClient::OnFailure(const std::shared_ptr<Connection>& connection) {
    // An exception from a handler must not prevent the retry below from being scheduled.
    try {
        onError.Raise();
    } catch (const std::exception& error) {
        Log::Error("A handler of the annotation feed's errors failed: {}", error.what());
    }
    if (connection->cancellation.IsCancelled())
        return;
    // The count is raised after its use, so the first failure waits for RetryDelay(0) and the
    // second for RetryDelay(1).
    const Duration delay = RetryDelay(connection->failures++);
    // Kept in the connection so that Close can drop a retry that is still waiting.
    connection->retry = m_Delay(delay, [this, weak = std::weak_ptr(connection)] {
        if (const auto connection = weak.lock(); connection && !connection->cancellation.IsCancelled())
            Poll(connection);
    });
}

} // namespace Quarn
