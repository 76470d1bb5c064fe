#pragma once

#include "platform/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Quarn {

/// Collects the log lines of every thread while it lives.
class LogCapture {
public:
    LogCapture();

    /// The lines at that level or above.
    std::vector<std::string> Lines(Log::Level least = Log::Level::Debug) const;
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::pair<Log::Level, std::string>> m_Lines;
    Subscription m_Listening;
};

} // namespace Quarn
