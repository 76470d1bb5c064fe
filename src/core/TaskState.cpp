/*
 * Completes a task once for blocked waiters and queued continuations alike, with the mutex
 * deciding whether a continuation is left for Publish or run at once by its caller.
 */
#include "core/TaskState.h"

namespace Quarn {

bool TaskState::Wait(Duration timeout) {
    if (IsDone())
        return true;
    std::unique_lock lock(m_Mutex);
    return m_Published.wait_for(lock, BoundedWait(timeout), [this] { return IsDone(); });
}

void TaskState::OnDone(std::function<void()> continuation) {
    {
        const std::lock_guard lock(m_Mutex);
        if (!IsDone()) {
            m_Continuations.push_back(std::move(continuation));
            return;
        }
    }
    continuation();
}

void TaskState::Publish(std::exception_ptr error) {
    std::vector<std::function<void()>> continuations;
    {
        const std::lock_guard lock(m_Mutex);
        // Stored before m_Done, because Error() reads it without the lock once IsDone() is true.
        m_Error = std::move(error);
        m_Done.store(true, std::memory_order_release);
        continuations.swap(m_Continuations);
    }
    m_Published.notify_all();
    // Run outside the lock, so that a continuation may call OnDone on this same task without
    // deadlock.
    for (const auto& continuation : continuations)
        continuation();
}

} // namespace Quarn
