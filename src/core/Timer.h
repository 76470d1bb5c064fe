#pragma once

#include "core/Duration.h"
#include "core/Subscription.h"

namespace Quarn {

/// Calls back once, on the timer thread, so the callback must be brief. Ending the subscription calls it off unless
/// it has already begun.
Subscription CallAfter(Duration delay, std::function<void()> callback);

} // namespace Quarn
