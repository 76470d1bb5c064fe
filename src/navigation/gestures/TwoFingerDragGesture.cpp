/*
 * Starts a drag once both fingers have travelled a small distance from where they came down and
 * are moving nearly the same way, then follows the point between them.
 */
#include "navigation/gestures/TwoFingerDragGesture.h"

#include "navigation/gestures/GestureTouchesUtility.h"

namespace Quarn {

namespace {

constexpr float k_SlopInches = 0.1f;
constexpr float k_AngleThresholdRadians = 30 * k_DegreesToRadians;

} // namespace

bool TwoFingerDragGesture::CanStart() const {
    const float slop = GestureTouchesUtility::InchesToPixels(m_Scene, k_SlopInches);
    // The dot product of two unit vectors is the cosine of their angle, so the latest moves may
    // differ by at most 30 degrees (about 0.866).
    return glm::distance(Touch1().position, m_StartPosition1) >= slop &&
           glm::distance(Touch2().position, m_StartPosition2) >= slop &&
           glm::dot(Normalized(Touch1().delta), Normalized(Touch2().delta)) >= std::cos(k_AngleThresholdRadians);
}

void TwoFingerDragGesture::OnStart() {
    if (const auto hit = GestureTouchesUtility::RaycastFromCamera(m_Scene, m_StartPosition1))
        TargetObject = hit->object;
    // Without this, the first Delta would include the travel made before the start.
    Position = Midpoint();
}

void TwoFingerDragGesture::UpdateGesture() {
    Delta = Midpoint() - Position;
    Position = Midpoint();
}

} // namespace Quarn
