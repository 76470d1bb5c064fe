#pragma once

#include "app/state/records/CameraTransformInfo.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "navigation/camera/FreeFlyCameraSettings.h"

namespace Quarn {

class Camera;

/// Whether a move leaves the look-at point where it is, or carries it along.
enum class LookAtConstraint { StandBy, Follow };

/// The viewer's one camera rig, on the object of the screen's camera.
///
/// Callers set goals (a position, a rotation and a look-at point), and the rig eases the camera toward them every
/// frame. Angle pairs are (pitch, yaw) in degrees.
class FreeFlyCamera final : public Component {
public:
    FreeFlyCameraSettings settings;

    /// @param modelRoot the space of the bounds that the rig is asked to frame
    explicit FreeFlyCamera(SceneObject& modelRoot, FreeFlyCameraSettings initialSettings = {});

    Camera& camera() const { return *m_Camera; }
    float GetDistanceFromLookAt() const { return glm::distance(m_DesiredLookAt, m_DesiredPosition); }

    // These move the camera at once.

    void SetRotation(const Quat& rotation);
    void TransformTo(const SceneObject& target);
    void FitInView(const Bounds& bounds, float pitch, float percentOfView);
    /// Frames a model, and suits the flying speed to its size.
    void SetupInitialCameraPosition(const Bounds& bounds, float pitch, float percentOfView);
    /// Parks the camera behind the origin, and leaves the goals alone.
    void SetupInitialCameraPosition();

    // These set goals.

    /// Flies, ever faster, until the direction is zero.
    void MoveInLocalDirection(const Vec3& unitDirection, LookAtConstraint constraint);
    void ForceStop();
    void MovePosition(const Vec3& offset, LookAtConstraint constraint);
    /// Goes to a stored view.
    void SetMovePosition(const Vec3& position, const Quat& rotation);
    /// The offset is along the camera's axes, and counts more the farther the look-at point is.
    void Pan(const Vec3& offset);
    /// Turns on the spot.
    void Rotate(const Vec2& angleOffset);
    void OrbitAroundLookAt(const Vec2& angleOffset);
    /// The angles are absolute, and the pitch is not limited.
    void FixedOrbitAroundLookAt(const Vec2& angles);
    /// For the fixed views: turns about the vertical add up, and a turn about the x axis starts the sum again.
    void ContinuousOrbitAroundLookAt(const Vec2& angleOffset, bool isXAxis);
    /// Zooms; positive is in.
    void MoveOnLookAtAxis(float units);
    void SetDistanceFromLookAt(float distance);
    /// Slides sideways until the point is straight ahead, and makes it the look-at point.
    void FocusOnPoint(const Vec3& point);
    /// Accepts the place that something else has moved the camera to.
    void ResetDesiredPosition();
    /// While spherical, the camera swings around the look-at point and does not take the straight way.
    void UpdateSphericalMovement(bool isSphericalMovement) { m_IsSphericalMovement = isSphericalMovement; }

    void SetupCameraSpeed(const Bounds& bounds);
    CameraTransformInfo CalculateViewFitPosition(const Bounds& bounds, float pitch, float percentOfView,
                                                 float fieldOfView) const;

private:
    void OnUpdate() override;
    void Fly(float seconds);
    void Ease(float seconds);

    void Translate(const Vec3& offset, LookAtConstraint constraint);
    void SetDesiredRotation(const Quat& rotation);
    void SetDesiredAngles(const Vec2& angles);
    Vec2 LimitedAngles(const Vec2& angleOffset) const;
    void PutLookAtAhead(float distance) { m_DesiredLookAt = m_DesiredPosition + DesiredForward() * distance; }
    Vec3 DesiredForward() const { return m_DesiredRotation * k_Forward; }

    Handle<Camera> m_Camera;
    Handle<SceneObject> m_ModelRoot;

    Vec3 m_DesiredLookAt;
    Vec3 m_DesiredPosition;
    Quat m_DesiredRotation = k_NoRotation;
    Vec2 m_DesiredRotationEuler{0};
    Vec2 m_AngleOffset{0};
    bool m_IsSphericalMovement = false;

    Vec3 m_MovingDirection{0};
    LookAtConstraint m_LookAtConstraint = LookAtConstraint::StandBy;
    float m_MovingSpeed = 0;
    float m_MinSpeed = 1;
    float m_MaxSpeed = 1000;
    float m_Acceleration = 10;
    float m_WaitingDeceleration = 40;
};

} // namespace Quarn
