/*
 * Keeps a locked queue that short-lived workers drain until it is empty. Each worker shares
 * ownership of the state, so a download that is still running when the pool is destroyed keeps its
 * queue, lock and token source.
 */
#include "streaming/nodes/providers/DownloadPool.h"

#include "core/ThreadPool.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace Quarn {

struct DownloadPool::State {
    const CancellationSource cancellation;
    std::mutex mutex;
    std::deque<Download> waiting;
    std::size_t workerCount = 0;
};

DownloadPool::DownloadPool() : m_State(std::make_shared<State>()) {}

void DownloadPool::Enqueue(Download download) {
    if (m_State->cancellation.IsCancelled())
        return;
    const std::lock_guard lock(m_State->mutex);
    m_State->waiting.push_back(std::move(download));
}

void DownloadPool::StartWorkers() {
    std::size_t starting = 0;
    {
        const std::lock_guard lock(m_State->mutex);
        // With 20 waiting and 4 workers counted, min(20, 11 - 4) starts 7. Only this line raises
        // the count, so the subtraction cannot wrap.
        starting = std::min(m_State->waiting.size(), k_MaxRunning - m_State->workerCount);
        m_State->workerCount += starting;
    }
    for (; starting > 0; --starting)
        ThreadPool::Post([state = m_State] { Work(*state); });
}

bool DownloadPool::HasWaiting() const {
    const std::lock_guard lock(m_State->mutex);
    return !m_State->waiting.empty();
}

void DownloadPool::Cancel() {
    {
        const std::lock_guard lock(m_State->mutex);
        m_State->waiting.clear();
    }
    m_State->cancellation.Cancel();
}

void DownloadPool::Work(State& state) {
    const CancellationToken token = state.cancellation.Token();
    while (true) {
        std::unique_lock lock(state.mutex);
        if (state.waiting.empty()) {
            // Counted down under the lock that found the queue empty, so StartWorkers never relies
            // on a worker that is about to leave.
            --state.workerCount;
            return;
        }
        const Download download = std::move(state.waiting.front());
        state.waiting.pop_front();
        lock.unlock();
        download(token);
    }
}

} // namespace Quarn
