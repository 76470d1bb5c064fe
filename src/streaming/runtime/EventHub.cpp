/*
 * Delivers queued messages in passes until the handlers add no more, finding subscribers by a
 * message's exact type.
 */
#include "streaming/runtime/EventHub.h"

#include "core/ScopeExit.h"

#include <stdexcept>

namespace Quarn {

void EventHub::DeliverQueued() {
    constexpr int k_MaxPasses = 100;

    m_IsBroadcasting = true;
    const ScopeExit done([this] { m_IsBroadcasting = false; });
    for (int pass = 1; !m_QueuedMessages.empty(); ++pass) {
        if (pass > k_MaxPasses)
            throw std::runtime_error("EventHub infinite Broadcast loop detected.");
        // Taking the whole queue first lets handlers append to an empty one, which the next pass
        // delivers.
        for (const std::any& message : std::exchange(m_QueuedMessages, {})) {
            if (const auto found = m_TypeToSubscribers.find(message.type()); found != m_TypeToSubscribers.end())
                found->second.Raise(message);
        }
    }
}

} // namespace Quarn
