#pragma once

#include "core/Cancellation.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Quarn {

/// Runs downloads on worker threads, in the order they were asked for and a few at a time. It holds no thread while
/// there is nothing to do.
///
/// Downloads wait until `StartWorkers`, which their owner calls once a frame: waking a worker for each request of a
/// frame that asks for thousands costs the main thread more than the requests themselves.
class DownloadPool {
public:
    /// Must own all that it touches, and must not throw.
    using Download = std::function<void(const CancellationToken&)>;

    static constexpr std::size_t k_MaxRunning = 11;

    DownloadPool();
    DownloadPool(const DownloadPool&) = delete;
    DownloadPool& operator=(const DownloadPool&) = delete;
    ~DownloadPool() { Cancel(); }

    void Enqueue(Download download);
    /// Lets up to `k_MaxRunning` workers take what waits.
    void StartWorkers();
    /// Whether any download has yet to start.
    bool HasWaiting() const;
    /// Drops the waiting downloads and tells the running ones to stop, without waiting for them. It is final.
    void Cancel();

private:
    struct State;

    static void Work(State& state);

    std::shared_ptr<State> m_State;
};

} // namespace Quarn
