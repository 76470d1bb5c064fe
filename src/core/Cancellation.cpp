/*
 * Builds cancellation on std::stop_source, with a source and its tokens sharing one state. Direct
 * cancels, timers and parent tokens all end in the same stop request, which runs the OnCancel
 * callbacks and wakes Sleep. Timers and parent links live in the state, so they last as long as a
 * source, token or subscription holds it.
 */
#include "core/Cancellation.h"

#include "core/Timer.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Quarn {

struct CancellationState {
    std::stop_source source;
    std::mutex mutex;
    Subscriptions triggers;

    void AddTrigger(Subscription trigger) {
        const std::lock_guard lock(mutex);
        triggers += std::move(trigger);
    }

    /// Holds the stop state alone, so a trigger never keeps its own subscription alive.
    std::function<void()> Canceller() const {
        // Copies of a stop source share one stop state. The captured one is const inside the
        // lambda, so a temporary copy makes the request.
        return [shared = source] { std::stop_source(shared).request_stop(); };
    }
};

bool CancellationToken::IsCancelled() const {
    return m_State && m_State->source.stop_requested();
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled())
        throw CancelledError();
}

Subscription CancellationToken::OnCancel(std::function<void()> callback) const {
    if (!m_State)
        return {};
    using Registration = std::stop_callback<std::function<void()>>;
    // A stop_callback can be neither copied nor moved, so a shared pointer lets the subscription's
    // function hold it.
    auto registration = std::make_shared<Registration>(m_State->source.get_token(), std::move(callback));
    // The state carries the timers and parent links that may yet cancel it.
    return Subscription([registration, state = m_State]() mutable { registration.reset(); });
}

void CancellationToken::Sleep(Duration duration) const {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    const auto stop = m_State ? m_State->source.get_token() : std::stop_token();
    // Nothing notifies this local condition variable and the predicate stays false, so only the
    // timeout or a stop request ends the wait. A default token has an empty stop token and waits
    // the full time.
    std::condition_variable_any().wait_for(lock, stop, BoundedWait(duration), [] { return false; });
    ThrowIfCancelled();
}

CancellationSource::CancellationSource() : m_State(std::make_shared<CancellationState>()) {}

CancellationSource::CancellationSource(const CancellationToken& parent, const CancellationToken& otherParent)
    : CancellationSource() {
    // A default token adds an empty subscription, and a parent that is already cancelled cancels
    // this source during construction.
    m_State->AddTrigger(parent.OnCancel(m_State->Canceller()));
    m_State->AddTrigger(otherParent.OnCancel(m_State->Canceller()));
}

CancellationToken CancellationSource::Token() const {
    CancellationToken token;
    token.m_State = m_State;
    return token;
}

bool CancellationSource::IsCancelled() const {
    return m_State->source.stop_requested();
}

void CancellationSource::Cancel() const {
    // Repeated calls do nothing more, as a stop request takes effect once.
    m_State->Canceller()();
}

void CancellationSource::CancelAfter(Duration delay) const {
    // Each call adds a timer and replaces none, so the earliest delay wins.
    m_State->AddTrigger(CallAfter(delay, m_State->Canceller()));
}

} // namespace Quarn
