#pragma once

#include "core/Math.h"

#include <chrono>
#include <cstdint>
#include <utility>

namespace Quarn {

/// Decides which frames are drawn: `scene.System<DrawPacing>()`. A frame is drawn only when its picture can differ
/// from the one on show: the camera moved, input came lately, or something that the picture shows changed. A scene
/// that fills in the background is drawn less often, so that the frames that build it come quicker: a frame in which
/// something noted filling is left undrawn while the picture on show is younger than `k_FillingRedraw`, unless the
/// camera moved or input came lately.
class DrawPacing final {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr auto k_FillingRedraw = std::chrono::milliseconds(250);
    /// Input sets controls and the camera moving, which must not stutter.
    static constexpr auto k_AfterInput = std::chrono::seconds(1);

    /// For this frame only.
    void NoteFilling() { m_IsFilling = true; }
    void NoteInput(Clock::time_point now) { m_LastInput = now; }
    /// Something that the picture shows changed, of which the key given to `ShouldDraw` does not tell, such as the
    /// interface. It holds until a frame is drawn.
    void NoteChange() { m_IsChanged = true; }

    /// Whether this frame is drawn, given the camera's pose and a key of everything else that the picture shows that
    /// the engine can see for itself; ends the frame's note of filling.
    bool ShouldDraw(const Mat4& cameraPose, std::uint64_t pictureKey, Clock::time_point now) {
        const bool isFilling = std::exchange(m_IsFilling, false);
        const bool isInputRecent = now - m_LastInput <= k_AfterInput;
        const bool isChanged = m_IsChanged || pictureKey != m_DrawnKey;
        const bool isDue = cameraPose != m_DrawnPose || isInputRecent ||
                           (isFilling ? now - m_LastDrawn >= k_FillingRedraw : isChanged);
        m_IsIdle = !isDue && !isFilling;
        if (!isDue)
            return false;
        m_DrawnPose = cameraPose;
        m_DrawnKey = pictureKey;
        m_LastDrawn = now;
        m_IsChanged = false;
        return true;
    }
    /// The key once a frame is drawn: what drawing itself changed shows in no picture.
    void NoteDrawn(std::uint64_t pictureKey) { m_DrawnKey = pictureKey; }

    /// Whether the latest frame was left undrawn with nothing filling: until input comes, the next may wait a while.
    bool IsIdle() const { return m_IsIdle; }

private:
    bool m_IsFilling = false;
    bool m_IsChanged = false;
    bool m_IsIdle = false;
    Mat4 m_DrawnPose{0};
    std::uint64_t m_DrawnKey = 0;
    Clock::time_point m_LastDrawn;
    Clock::time_point m_LastInput;
};

} // namespace Quarn
