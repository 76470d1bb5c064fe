#pragma once

#include "core/Event.h"

namespace Quarn {

/// A source of frames for things that are not components.
class IUpdateDelegate {
public:
    /// Raised once a frame on the main thread, with the unscaled frame time in seconds.
    Event<float> update;
};

} // namespace Quarn
