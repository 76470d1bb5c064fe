#pragma once

#include "core/Task.h"

#include <deque>
#include <mutex>

namespace Quarn {

/// Wakes a background loop. Each `Set` releases one waiter, or else the next to come. Safe on any thread.
class AsyncAutoResetEvent {
public:
    /// Done when the event is set; cancelled with the token.
    Task<> WaitAsync(const CancellationToken& token = {});

    /// At most one signal is stored, and none is spent on a waiter that was cancelled.
    void Set();

private:
    struct Waiter {
        TaskSource<> completion;
        Subscription cancellation;
    };

    std::mutex m_Lock;
    std::deque<Waiter> m_Waits;
    bool m_Signaled = false;
};

} // namespace Quarn
