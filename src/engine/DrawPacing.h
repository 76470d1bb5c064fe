#pragma once

#include "core/Math.h"

#include <chrono>
#include <utility>

namespace Quarn {

/// Lets a scene that fills in the background be drawn less often, so that the frames that build it come quicker:
/// `scene.System<DrawPacing>()`. A frame in which something noted filling is left undrawn while the picture on show
/// is younger than `k_FillingRedraw`, unless the camera moved or input came lately.
class DrawPacing final {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr auto k_FillingRedraw = std::chrono::milliseconds(250);
    /// Input sets controls and the camera moving, which must not stutter.
    static constexpr auto k_AfterInput = std::chrono::seconds(1);

    /// For this frame only.
    void NoteFilling() { m_IsFilling = true; }
    void NoteInput(Clock::time_point now) { m_LastInput = now; }

    /// Whether this frame is drawn; ends the frame's notes.
    bool ShouldDraw(const Mat4& cameraPose, Clock::time_point now) {
        const bool mayWait = std::exchange(m_IsFilling, false) && cameraPose == m_DrawnPose &&
                             now - m_LastInput > k_AfterInput && now - m_LastDrawn < k_FillingRedraw;
        if (mayWait)
            return false;
        m_DrawnPose = cameraPose;
        m_LastDrawn = now;
        return true;
    }

private:
    bool m_IsFilling = false;
    Mat4 m_DrawnPose{0};
    Clock::time_point m_LastDrawn;
    Clock::time_point m_LastInput;
};

} // namespace Quarn
