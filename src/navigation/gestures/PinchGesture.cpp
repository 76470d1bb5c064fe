/*
 * Recognises two fingers moving along the line between them, then tracks the gap.
 */
#include "navigation/gestures/PinchGesture.h"

#include "navigation/gestures/GestureTouchesUtility.h"

namespace Quarn {

namespace {

constexpr float k_SlopInches = 0.2f;
constexpr float k_SlopMotionDirectionDegrees = 30;

/// True for a finger at rest too.
bool MovesAlong(const TouchState& touch, const Vec2& line) {
    // The absolute value accepts both directions, towards the other finger and away. The limit is
    // cos 30° = 0.87: on a level line, a delta of (10, 5) gives 0.89 and passes, while (10, 6)
    // gives 0.86 and fails.
    const float alignment = std::abs(glm::dot(Normalized(touch.delta), Normalized(line)));
    return NearlyEqual(touch.delta, Vec2(0)) ||
           alignment >= std::cos(k_SlopMotionDirectionDegrees * k_DegreesToRadians);
}

} // namespace

bool PinchGesture::CanStart() const {
    const Vec2 line = m_StartPosition1 - m_StartPosition2;
    // Measured from the starting gap, so slow movement adds up; at 160 dpi it takes 32 pixels.
    const float change = std::abs(FingerDistance() - glm::length(line));
    return MovesAlong(Touch1(), line) && MovesAlong(Touch2(), line) &&
           GestureTouchesUtility::PixelsToInches(m_Scene, change) >= k_SlopInches;
}

void PinchGesture::OnStart() {
    // Measuring from here keeps the distance spent on recognition out of the first delta.
    gap = startGap = FingerDistance();
}

void PinchGesture::UpdateGesture() {
    // Must come before gap is overwritten. From 300 to 320 gives 20; closing fingers give a
    // negative delta.
    gapDelta = FingerDistance() - gap;
    gap = FingerDistance();
}

} // namespace Quarn
