#pragma once

#include "core/Subscription.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quarn {

/// The bookkeeping behind `Event`, compiled once rather than for every argument list.
class HandlerList : public std::enable_shared_from_this<HandlerList> {
public:
    /// Receives the address of the event's packed arguments.
    using Handler = std::function<void(const void*)>;

    explicit HandlerList(bool threadSafe) : m_ThreadSafe(threadSafe) {}

    Subscription Add(Handler handler);
    void Deliver(const void* arguments);
    void Clear();
    size_t Count();

private:
    struct Entry {
        Handler handler;
        bool removed = false;
    };

    std::unique_lock<std::recursive_mutex> Lock();
    void Remove(const Entry* entry);
    void Sweep();

    std::vector<std::shared_ptr<Entry>> m_Entries;
    std::recursive_mutex m_Mutex;
    int m_Deliveries = 0;
    bool m_HasRemoved = false;
    const bool m_ThreadSafe;
};

} // namespace Quarn
