#pragma once

namespace Quarn {

/// Holds a pass's end signal back until a node has caught up with the pass.
class StreamBracket {
public:
    void Begin() { m_IsWaitingToFinish = false; }
    void End() { m_IsWaitingToFinish = true; }

    /// True once after `End`, on the first call at which the node has caught up.
    bool TryFinish(bool hasCaughtUp) {
        if (!m_IsWaitingToFinish || !hasCaughtUp)
            return false;
        m_IsWaitingToFinish = false;
        return true;
    }

private:
    bool m_IsWaitingToFinish = false;
};

} // namespace Quarn
