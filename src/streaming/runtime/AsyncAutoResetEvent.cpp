/*
 * Gives each signal to the oldest waiter that can still take it, or stores one for the next
 * `WaitAsync`; both methods share their state under `m_Lock`.
 */
#include "streaming/runtime/AsyncAutoResetEvent.h"

namespace Quarn {

Task<> AsyncAutoResetEvent::WaitAsync(const CancellationToken& token) {
    const std::lock_guard lock(m_Lock);
    if (std::exchange(m_Signaled, false))
        return CompletedTask();

    const TaskSource<> completion;
    m_Waits.push_back({completion, token.OnCancel([completion] { completion.SetCancelled(); })});
    return completion.GetTask();
}

void AsyncAutoResetEvent::Set() {
    while (true) {
        std::unique_lock lock(m_Lock);
        if (m_Waits.empty()) {
            m_Signaled = true;
            return;
        }
        const Waiter waiter = std::move(m_Waits.front());
        m_Waits.pop_front();

        // The waiter's continuations may wait or set again.
        lock.unlock();
        // False when the token has already cancelled this waiter; the loop then offers the signal
        // to the next.
        if (waiter.completion.SetResult())
            return;
    }
}

} // namespace Quarn
