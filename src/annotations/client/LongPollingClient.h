#pragma once

#include "annotations/client/INotificationClient.h"
#include "core/ConcurrentQueue.h"
#include "core/Duration.h"
#include "core/Subscription.h"

#include <functional>
#include <memory>
#include <string>

namespace Quarn {

class HttpClient;

/// Calls back on the main thread after a delay, unless the subscription has ended by then.
using DelayedCall = std::function<Subscription(Duration delay, std::function<void()> callback)>;

/// Waits on the timer thread and hands the callback to a queue that the main thread drains.
DelayedCall DelayThrough(std::shared_ptr<WorkQueue> mainThread);

/// One GET that the service holds until it has events, then the next one for the events after them. A failed GET is
/// tried again after 1, 2, 4, ... s, at most 60 s.
class LongPollingClient final : public INotificationClient {
public:
    static constexpr int k_RequestTimeoutSeconds = 60;
    static constexpr int k_RetryInitialDelaySeconds = 1;
    static constexpr int k_RetryMostDelaySeconds = 60;

    /// An empty token sends no Authorization. Throws std::logic_error for an empty address.
    LongPollingClient(std::string url, std::string token, std::shared_ptr<HttpClient> http, DelayedCall delay);
    ~LongPollingClient() override;

    void Connect() override;
    void Close() override;

    /// The wait before the next try, after `failures` failed GETs in a row (the first wait follows 0).
    static Duration RetryDelay(int failures);

private:
    struct Connection;

    void Poll(const std::shared_ptr<Connection>& connection);
    void OnAnswer(const std::shared_ptr<Connection>& connection, const struct HttpResponse& response);
    void OnFailure(const std::shared_ptr<Connection>& connection);

    std::string m_Url;
    std::string m_Token;
    std::shared_ptr<HttpClient> m_Http;
    DelayedCall m_Delay;
    std::int64_t m_LastEventId = 0;
    /// None while closed.
    std::shared_ptr<Connection> m_Connection;
};

} // namespace Quarn
