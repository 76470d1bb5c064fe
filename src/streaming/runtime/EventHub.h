#pragma once

#include "core/Event.h"
#include "platform/Log.h"

#include <any>
#include <deque>
#include <typeindex>
#include <unordered_map>

namespace Quarn {

/// Carries small messages between parts of the pipeline that no port connects. A handler hears the messages of exactly
/// its type, in the order of subscription. Main thread only.
class EventHub {
public:
    /// What the handler throws is logged, and the delivery goes on.
    template <class Message, class Handler>
    Subscription Subscribe(Handler handler) {
        return m_TypeToSubscribers[typeid(Message)].Subscribe(
            [handler = std::move(handler)](const std::any& message) mutable {
                Log::Guarded([&] { handler(std::any_cast<const Message&>(message)); });
            });
    }

    /// Returns once the message, and all that its handlers broadcast in turn, have been delivered. Called from a
    /// handler it only queues the message, so that everyone hears all messages in one order.
    ///
    /// Throws `std::runtime_error` when handlers keep answering each other; what is still queued stays queued.
    template <class Message>
    void Broadcast(Message message) {
        m_QueuedMessages.emplace_back(std::move(message));
        if (!m_IsBroadcasting)
            DeliverQueued();
    }

private:
    void DeliverQueued();

    std::unordered_map<std::type_index, Event<std::any>> m_TypeToSubscribers;
    std::deque<std::any> m_QueuedMessages;
    bool m_IsBroadcasting = false;
};

} // namespace Quarn
