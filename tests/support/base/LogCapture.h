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
    /// The same, without what the local services' game servers log while they register with the matchmaker beside
    /// the test's subject: the system's gRPC now and then fails the first loopback connection of a channel at once,
    /// and the registration is made again.
    std::vector<std::string> LinesBesideTheServices(Log::Level least = Log::Level::Debug) const;
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::pair<Log::Level, std::string>> m_Lines;
    Subscription m_Listening;
};

} // namespace Quarn
