#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace Quarn {

/// A first-in, first-out queue between threads.
template <class T>
class ConcurrentQueue {
public:
    void Push(T item) {
        const std::lock_guard lock(m_Mutex);
        m_Items.push_back(std::move(item));
    }

    std::optional<T> TryPop() {
        const std::lock_guard lock(m_Mutex);
        if (m_Items.empty())
            return std::nullopt;
        std::optional<T> item(std::move(m_Items.front()));
        m_Items.pop_front();
        return item;
    }

    std::deque<T> TakeAll() {
        const std::lock_guard lock(m_Mutex);
        return std::exchange(m_Items, {});
    }

    size_t Size() const {
        const std::lock_guard lock(m_Mutex);
        return m_Items.size();
    }

    bool IsEmpty() const { return Size() == 0; }

private:
    mutable std::mutex m_Mutex;
    std::deque<T> m_Items;
};

/// Work that other threads leave for the thread that drains the queue.
using WorkQueue = ConcurrentQueue<std::function<void()>>;

} // namespace Quarn
