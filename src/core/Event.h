#pragma once

#include "core/HandlerList.h"

#include <concepts>
#include <tuple>

namespace Quarn {

/// Calls its handlers in the order they subscribed. Use it as `Event` or `ConcurrentEvent`.
///
/// A handler may raise the event again, subscribe, unsubscribe or destroy the event. One that is added during a
/// delivery hears the next; one that is removed is not called again. An exception ends the delivery and reaches
/// whoever raised the event.
template <bool ThreadSafe, class... Args>
class BasicEvent {
public:
    BasicEvent() {
        if constexpr (ThreadSafe)
            m_Handlers = std::make_shared<HandlerList>(true);
    }
    BasicEvent(const BasicEvent&) = delete;
    BasicEvent& operator=(const BasicEvent&) = delete;
    ~BasicEvent() {
        if (m_Handlers)
            m_Handlers->Clear();
    }

    /// The handler takes the event's arguments, or none.
    template <class Handler>
    requires std::invocable<Handler&, const Args&...> || std::invocable<Handler&>
        Subscription Subscribe(Handler handler) {
        if (!m_Handlers)
            m_Handlers = std::make_shared<HandlerList>(false);
        return m_Handlers->Add([handler = std::move(handler)]([[maybe_unused]] const void* arguments) mutable {
            if constexpr (std::invocable<Handler&, const Args&...>)
                std::apply(handler, *static_cast<const Arguments*>(arguments));
            else
                handler();
        });
    }

    void Raise(const Args&... args) const {
        const Arguments arguments(args...);
        if (m_Handlers)
            m_Handlers->Deliver(&arguments);
    }

    size_t HandlerCount() const { return m_Handlers ? m_Handlers->Count() : 0; }

private:
    using Arguments = std::tuple<const Args&...>;

    std::shared_ptr<HandlerList> m_Handlers;
};

/// An event of one thread, usually the main one. Handlers get `const Args&`; name a reference type to pass a
/// mutable object.
template <class... Args>
using Event = BasicEvent<false, Args...>;

/// An event that any thread may use. Deliveries take turns, and unsubscribing waits for the one in progress, so a
/// handler must not wait for another thread.
template <class... Args>
using ConcurrentEvent = BasicEvent<true, Args...>;

} // namespace Quarn
