#pragma once

#include "core/Math.h"

#include <functional>
#include <string>

namespace Quarn {

class Camera;

/// Widens the view a little while running, and narrows it back on walking.
class FOVKick {
public:
    float FOVIncrease = 3;
    float TimeToIncrease = 1;
    float TimeToDecrease = 1;
    /// From 0 to 1 over 0 to 1.
    std::function<float(float)> IncreaseCurve = [](float t) { return t; };

    /// An empty text when the kick can work, else what is missing.
    std::string Setup(Camera* camera);
    /// Starts widening the view (up) or narrowing it back, from wherever it stands now; a kick under way gives way.
    void Kick(bool up);
    /// Moves a kick under way on by one frame.
    void Update(float deltaTime);
    bool IsKicking() const { return m_Direction != 0; }

private:
    Camera* m_Camera = nullptr;
    float m_OriginalFov = 60;
    /// 1 widening, -1 narrowing, 0 at rest.
    int m_Direction = 0;
    float m_Time = 0;
};

/// Sways the head in step with the feet.
class CurveControlledBob {
public:
    float HorizontalBobRange = 0.33f;
    float VerticalBobRange = 0.33f;
    float VerticaltoHorizontalRatio = 1;

    void Setup(const Vec3& cameraStart, float bobBaseInterval);
    Vec3 DoHeadBob(float speed, float deltaTime);

private:
    static float Curve(float time);

    Vec3 m_Start{0};
    float m_BobBaseInterval = 1;
    float m_CyclePositionX = 0;
    float m_CyclePositionY = 0;
    static constexpr float k_Time = 2;
};

/// Dips the head once on landing.
class LerpControlledBob {
public:
    float BobDuration = 0.2f;
    float BobAmount = 0.1f;

    void Start() { m_Time = 0; }
    void Advance(float fixedStep);
    float Offset() const { return m_Offset; }

private:
    float m_Offset = 0;
    float m_Time = -1;
};

} // namespace Quarn
