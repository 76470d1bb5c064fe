#pragma once

#include "core/Duration.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace Quarn {

/// What a task and its source share. It is completed once; later attempts are ignored.
class TaskState {
public:
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    std::exception_ptr Error() const { return IsDone() ? m_Error : nullptr; }

    bool Wait(Duration timeout);
    void OnDone(std::function<void()> continuation);

    /// Grants one caller the right to store a result and then call `Publish`.
    bool Claim() { return !m_Claimed.exchange(true); }
    void Publish(std::exception_ptr error);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Published;
    std::vector<std::function<void()>> m_Continuations;
    std::exception_ptr m_Error;
    std::atomic<bool> m_Claimed = false;
    std::atomic<bool> m_Done = false;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

} // namespace Quarn
