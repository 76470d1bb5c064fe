/*
 * Stores the lines under a mutex, as any thread may log, and hands out filtered copies that a test
 * can walk while logging goes on.
 */
#include "support/base/LogCapture.h"

#include <algorithm>

namespace Quarn {

// m_Listening is the last member, so lines arrive only once the mutex and the list exist, and stop
// before they are destroyed.
LogCapture::LogCapture()
    : m_Listening(Log::Listen([this](Log::Level level, std::string_view line) {
          const std::lock_guard lock(m_Mutex);
          m_Lines.emplace_back(level, line);
      })) {}

std::vector<std::string> LogCapture::Lines(Log::Level least) const {
    const std::lock_guard lock(m_Mutex);
    std::vector<std::string> lines;
    for (const auto& [level, line] : m_Lines) {
        if (level >= least)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> LogCapture::LinesBesideTheServices(Log::Level least) const {
    std::vector<std::string> lines = Lines(least);
    std::erase_if(lines, [](const std::string& line) {
        return line.starts_with("[Multiplayer] RpcException, will try to reconnect");
    });
    return lines;
}

int LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice counts once.
    return static_cast<int>(
        std::ranges::count_if(Lines(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace Quarn
