#pragma once

#include "core/Event.h"

#include <string>

namespace Quarn {

/// What the system tells the program, always on the main thread. A test raises these itself.
struct ApplicationEvents {
    /// True when the system suspends the program, false when it resumes it. Losing the focus is not a pause.
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    /// Raised once, while the scene is still whole.
    Event<> quitting;
    Event<> lowMemory;
    /// A "morvane:" link that arrived while running. It may hold a token: never log it.
    Event<std::string> deepLinkActivated;
    /// The program was started again, with a link or without, and this run took the call: it should come forward.
    Event<> launchedAgain;
};

/// Something that must be asked once a frame whether it has news.
class IEventSource {
public:
    virtual ~IEventSource() = default;
    virtual void Poll(ApplicationEvents& events) = 0;
};

} // namespace Quarn
