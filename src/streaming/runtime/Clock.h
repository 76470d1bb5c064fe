#pragma once

#include "core/TimeSource.h"

#include <memory>

namespace Quarn {

/// Wall time sampled once a frame, so that everyone in a frame sees the same moment. It ignores the scene's time scale.
class Clock {
public:
    explicit Clock(std::shared_ptr<ITimeSource> time)
        : m_Time(std::move(time)), m_FrameTime(m_Time->Monotonic()), m_LastFrameTime(m_FrameTime) {}

    void Tick() {
        m_LastFrameTime = m_FrameTime;
        m_FrameTime = m_Time->Monotonic();
    }

    Duration FrameTime() const { return m_FrameTime; }
    Duration LastFrameTime() const { return m_LastFrameTime; }
    Duration DeltaTime() const { return m_FrameTime - m_LastFrameTime; }

private:
    std::shared_ptr<ITimeSource> m_Time;
    Duration m_FrameTime;
    Duration m_LastFrameTime;
};

} // namespace Quarn
