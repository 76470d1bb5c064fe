/*
 * Computes three camera effects that their owners drive step by step: a field of view kick, a
 * cyclic sway and a single dip. The kick writes to the camera itself, while the other two only
 * give back a position or an offset for the caller to apply. The kick and the sway need Setup
 * first, as it stores the rest value they work from.
 */
#include "navigation/walk/WalkBobs.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace Quarn {

// The present field of view becomes the rest value, so call this while no kick is under way. On
// failure the earlier camera and rest value stay.
std::string FOVKick::Setup(Camera* camera) {
    if (!camera)
        return "FOVKick camera is null, please supply the camera to the constructor";
    if (!IncreaseCurve)
        return "FOVKick Increase curve is null, please define the curve for the field of view kicks";
    m_Camera = camera;
    m_OriginalFov = camera->fieldOfView;
    return {};
}

void FOVKick::Kick(bool up) {
    if (!m_Camera || FOVIncrease <= 0)
        return;
    // The time along the curve that the present field of view stands for.
    m_Time = std::abs(m_Camera->fieldOfView - m_OriginalFov) / FOVIncrease * (up ? TimeToIncrease : TimeToDecrease);
    m_Direction = up ? 1 : -1;
}

void FOVKick::Update(float deltaTime) {
    if (!m_Camera || m_Direction == 0)
        return;
    if (m_Direction > 0) {
        // Ends exactly on the curve's last value whatever the frame length. A duration of 0 also
        // ends here, before the division.
        if (m_Time >= TimeToIncrease) {
            m_Camera->fieldOfView = m_OriginalFov + IncreaseCurve(1) * FOVIncrease;
            m_Direction = 0;
            return;
        }
        m_Camera->fieldOfView = m_OriginalFov + IncreaseCurve(m_Time / TimeToIncrease) * FOVIncrease;
        m_Time += deltaTime;
        return;
    }
    if (m_Time <= 0 || TimeToDecrease <= 0) {
        m_Camera->fieldOfView = m_OriginalFov;
        m_Direction = 0;
        return;
    }
    m_Camera->fieldOfView = m_OriginalFov + IncreaseCurve(m_Time / TimeToDecrease) * FOVIncrease;
    m_Time -= deltaTime;
}

void CurveControlledBob::Setup(const Vec3& cameraStart, float bobBaseInterval) {
    m_Start = cameraStart;
    // The floor keeps the division in DoHeadBob away from zero.
    m_BobBaseInterval = std::max(bobBaseInterval, 1e-3f);
}

float CurveControlledBob::Curve(float time) {
    // Through (0, 0), (0.5, 1), (1, 0), (1.5, -1) and (2, 0).
    return std::sin(time * glm::pi<float>());
}

Vec3 CurveControlledBob::DoHeadBob(float speed, float deltaTime) {
    const Vec3 position{m_Start.x + Curve(m_CyclePositionX) * HorizontalBobRange,
                        m_Start.y + Curve(m_CyclePositionY) * VerticalBobRange, m_Start.z};
    const float step = speed * deltaTime / m_BobBaseInterval;
    // The sine repeats every 2, so wrapping leaves the sway unbroken and the phase small: 1.9 +
    // 0.2 becomes 0.1.
    m_CyclePositionX = std::fmod(m_CyclePositionX + step, k_Time);
    m_CyclePositionY = std::fmod(m_CyclePositionY + step * VerticaltoHorizontalRatio, k_Time);
    return position;
}

// Rises and falls in straight lines; a negative time means idle. With 0.2 and 0.1 the offset is
// 0.05 after 0.1 seconds, 0.1 at 0.2, 0.05 again at 0.3, and 0 past 0.4.
void LerpControlledBob::Advance(float fixedStep) {
    if (m_Time < 0)
        return;
    m_Time += fixedStep;
    if (m_Time <= BobDuration)
        m_Offset = BobAmount * m_Time / BobDuration;
    else if (m_Time <= 2 * BobDuration)
        m_Offset = BobAmount * (2 * BobDuration - m_Time) / BobDuration;
    else {
        m_Offset = 0;
        m_Time = -1;
    }
}

} // namespace Quarn
