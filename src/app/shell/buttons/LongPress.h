#pragma once

#include "engine/widgets/WidgetPart.h"

namespace Quarn {

/// Tells when the `Button` beside it has been held down for a while.
class LongPress final : public WidgetPart {
public:
    LongPress();

    Event<> began;
    Event<> held;
    /// The pointer left the button, which ends the wait.
    Event<> left;

private:
    RoutineHandle m_Wait;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
