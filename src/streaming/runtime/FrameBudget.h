#pragma once

#include <algorithm>
#include <chrono>
#include <utility>

namespace Quarn {

/// How long a frame may spend on one node's burst of items: the downloads that a warm cache finishes all at once, or
/// the requests for a whole model that has just come into view. What does not fit waits for the next frames instead of
/// stalling this one. The first item always goes, so that progress never stops however slow the machine.
///
/// Several bursts may come in one frame, as in the first frames after an open. While a `Frame` lives, every budget of
/// its thread also ends when the frame's share for all of them together is spent, so that they do not add up.
class FrameBudget {
public:
    using Clock = std::chrono::steady_clock;

    class Frame {
    public:
        explicit Frame(Clock::duration total)
            : m_Outer(std::exchange(s_FrameDeadline, std::min(s_FrameDeadline, Clock::now() + total))) {}
        ~Frame() { s_FrameDeadline = m_Outer; }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        Clock::time_point m_Outer;
    };

    explicit FrameBudget(Clock::duration budget) : m_Deadline(std::min(Clock::now() + budget, s_FrameDeadline)) {}

    /// True while another item may go.
    bool Allows() { return std::exchange(m_IsFirst, false) || Clock::now() < m_Deadline; }

private:
    static inline thread_local Clock::time_point s_FrameDeadline = Clock::time_point::max();

    Clock::time_point m_Deadline;
    bool m_IsFirst = true;
};

} // namespace Quarn
