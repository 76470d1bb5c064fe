#include "core/HandlerList.h"

#include "core/ScopeExit.h"

#include <algorithm>

namespace Quarn {

Subscription HandlerList::Add(Handler handler) {
    const auto lock = Lock();
    const std::weak_ptr entry = m_Entries.emplace_back(std::make_shared<Entry>(Entry{std::move(handler)}));
    return Subscription([weakList = weak_from_this(), entry] {
        if (const auto list = weakList.lock())
            list->Remove(entry.lock().get());
    });
}

void HandlerList::Deliver(const void* arguments) {
    // A handler may destroy the event that is calling it.
    const auto self = shared_from_this();
    const auto lock = Lock();
    ++m_Deliveries;
    const ScopeExit finish([this] {
        --m_Deliveries;
        Sweep();
    });
    for (size_t index = 0, count = m_Entries.size(); index < count; ++index) {
        Entry& entry = *m_Entries[index];
        if (!entry.removed)
            entry.handler(arguments);
    }
}

void HandlerList::Clear() {
    const auto lock = Lock();
    for (const auto& entry : m_Entries)
        entry->removed = true;
    m_HasRemoved = true;
    Sweep();
}

size_t HandlerList::Count() {
    const auto lock = Lock();
    return std::ranges::count_if(m_Entries, [](const auto& entry) { return !entry->removed; });
}

std::unique_lock<std::recursive_mutex> HandlerList::Lock() {
    return m_ThreadSafe ? std::unique_lock(m_Mutex) : std::unique_lock<std::recursive_mutex>();
}

void HandlerList::Remove(const Entry* entry) {
    const auto lock = Lock();
    const auto found = std::ranges::find(m_Entries, entry, &std::shared_ptr<Entry>::get);
    if (found == m_Entries.end())
        return;
    (*found)->removed = true;
    m_HasRemoved = true;
    Sweep();
}

void HandlerList::Sweep() {
    if (m_Deliveries > 0 || !std::exchange(m_HasRemoved, false))
        return;
    // Handlers die only once the list is in order, since what they captured may unsubscribe others.
    std::vector<std::shared_ptr<Entry>> removed;
    for (auto& entry : m_Entries) {
        if (entry->removed)
            removed.push_back(std::move(entry));
    }
    std::erase(m_Entries, nullptr);
}

} // namespace Quarn
