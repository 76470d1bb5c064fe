#pragma once

#include <chrono>
#include <utility>

namespace Quarn {

/// How long a frame may spend on one node's burst of items: the downloads that a warm cache finishes all at once, or
/// the requests for a whole model that has just come into view. What does not fit waits for the next frames instead of
/// stalling this one. The first item always goes, so that progress never stops however slow the machine.
class FrameBudget {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameBudget(Clock::duration budget) : m_Deadline(Clock::now() + budget) {}

    /// True while another item may go.
    bool Allows() { return std::exchange(m_IsFirst, false) || Clock::now() < m_Deadline; }

private:
    Clock::time_point m_Deadline;
    bool m_IsFirst = true;
};

} // namespace Quarn
