#pragma once

#include "core/Handle.h"
#include "core/Subscription.h"

#include <memory>

namespace Quarn {

/// Where a higher layer plugs in its implementation of an interface that the store calls.
template <class Interface>
class Hook {
public:
    /// The store uses the implementation until the subscription ends or another is attached.
    Subscription Attach(Interface& implementation) {
        *m_Slot = &implementation;
        return Subscription([slot = m_Slot, attached = &implementation] {
            if (*slot == attached)
                *slot = nullptr;
        });
    }

    explicit operator bool() const { return *m_Slot != nullptr; }

    /// Throws `MissingObjectError` while nothing is attached.
    Interface* operator->() const {
        if (!*m_Slot)
            throw MissingObjectError("The store used a hook that nothing is attached to");
        return *m_Slot;
    }

private:
    const std::shared_ptr<Interface*> m_Slot = std::make_shared<Interface*>(nullptr);
};

} // namespace Quarn
