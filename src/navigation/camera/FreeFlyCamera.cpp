/*
 * Flies, turns and orbits a camera by keeping a goal, made of a desired position, rotation and
 * look-at point, and easing the owner towards it. Most movement calls change only the goal;
 * OnUpdate first lets Fly push it on and then lets Ease bring the owner closer. FitInView,
 * SetRotation and TransformTo also set the owner, so they take effect at once.
 * m_IsSphericalMovement chooses the path: on an arc around the look-at point, or straight to the
 * desired position.
 */
#include "navigation/camera/FreeFlyCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

namespace {

/// An idle frame this long is a pause, after which flying starts from rest.
constexpr float k_PauseSeconds = 0.1f;
const Vec3 k_ParkingPosition{0, 0, -10};

} // namespace

FreeFlyCamera::FreeFlyCamera(SceneObject& modelRoot, FreeFlyCameraSettings initialSettings)
    : settings(initialSettings),
      m_Camera(Owner().Get<Camera>()),
      m_ModelRoot(modelRoot),
      m_DesiredLookAt(settings.initialLookAt),
      m_DesiredPosition(Owner().Position()) {
    SetDesiredRotation(Owner().Rotation());
}

void FreeFlyCamera::SetRotation(const Quat& rotation) {
    Owner().SetRotation(rotation);
    SetDesiredRotation(rotation);
    PutLookAtAhead(GetDistanceFromLookAt());
}

// The order matters: ResetDesiredPosition reads the owner's new position and takes goal and
// look-at point there, and SetRotation then puts the look-at point ahead. With the old goal left
// in place, Ease would pull the camera back.
void FreeFlyCamera::TransformTo(const SceneObject& target) {
    Owner().SetPosition(target.Position());
    ResetDesiredPosition();
    SetRotation(target.Rotation());
}

void FreeFlyCamera::FitInView(const Bounds& bounds, float pitch, float percentOfView) {
    const CameraTransformInfo pose = CalculateViewFitPosition(bounds, pitch, percentOfView, m_Camera->fieldOfView);
    m_DesiredPosition = pose.position;
    SetDesiredRotation(FromEuler(pose.rotation));
    m_DesiredLookAt = m_ModelRoot->PointToWorld(bounds.Center());
    Owner().SetPose(m_DesiredPosition, m_DesiredRotation);
}

void FreeFlyCamera::SetupInitialCameraPosition(const Bounds& bounds, float pitch, float percentOfView) {
    FitInView(bounds, pitch, percentOfView);
    SetupCameraSpeed(bounds);
    m_AngleOffset = Vec2(0);
}

void FreeFlyCamera::SetupInitialCameraPosition() {
    Owner().SetPose(k_ParkingPosition, k_NoRotation);
    ForceStop();
}

// Stores the direction only; Fly applies it every frame, relative to the desired rotation, until a
// zero direction or ForceStop ends it.
void FreeFlyCamera::MoveInLocalDirection(const Vec3& unitDirection, LookAtConstraint constraint) {
    m_MovingDirection = unitDirection;
    m_LookAtConstraint = constraint;
    m_IsSphericalMovement = false;
}

void FreeFlyCamera::ForceStop() {
    m_MovingSpeed = 0;
    m_MovingDirection = Vec3(0);
}

void FreeFlyCamera::MovePosition(const Vec3& offset, LookAtConstraint constraint) {
    Translate(offset, constraint);
    m_IsSphericalMovement = false;
}

void FreeFlyCamera::SetMovePosition(const Vec3& position, const Quat& rotation) {
    m_DesiredPosition = position;
    SetDesiredRotation(rotation);
    PutLookAtAhead(GetDistanceFromLookAt());
    m_IsSphericalMovement = true;
    ForceStop();
}

// The offset grows with the distance to the look-at point, so a pan at twice the distance moves
// twice as far.
void FreeFlyCamera::Pan(const Vec3& offset) {
    MovePosition(m_DesiredRotation * offset * (GetDistanceFromLookAt() * settings.panScaling),
                 LookAtConstraint::Follow);
}

// Turns on the spot: the position stays and the look-at point swings round, the reverse of
// OrbitAroundLookAt.
void FreeFlyCamera::Rotate(const Vec2& angleOffset) {
    SetDesiredAngles(LimitedAngles(angleOffset));
    PutLookAtAhead(GetDistanceFromLookAt());
    m_IsSphericalMovement = false;
}

void FreeFlyCamera::OrbitAroundLookAt(const Vec2& angleOffset) {
    FixedOrbitAroundLookAt(LimitedAngles(angleOffset));
}

void FreeFlyCamera::FixedOrbitAroundLookAt(const Vec2& angles) {
    SetDesiredAngles(angles);
    m_DesiredPosition = m_DesiredLookAt - DesiredForward() * GetDistanceFromLookAt();
    m_IsSphericalMovement = true;
}

void FreeFlyCamera::ContinuousOrbitAroundLookAt(const Vec2& angleOffset, bool isXAxis) {
    // In mid-swing the camera is off its goal by the rotation still to come, which must not shift the look-at point.
    if (!m_IsSphericalMovement || NearlyEqual(Owner().Rotation(), m_DesiredRotation))
        ResetDesiredPosition();
    // With isXAxis the given angles replace the stored ones. Otherwise pitch returns to 0 and yaw
    // adds up: (5, 40) followed by (0, 10) gives (0, 50).
    m_AngleOffset = isXAxis ? angleOffset : Vec2(0, m_AngleOffset.y + angleOffset.y);
    FixedOrbitAroundLookAt(m_AngleOffset);
}

void FreeFlyCamera::MoveOnLookAtAxis(float units) {
    const float distance = GetDistanceFromLookAt();
    const float step = distance * settings.moveOnAxisScaling * units;
    MovePosition(DesiredForward() * step, LookAtConstraint::StandBy);
    // Keeps the look-at point from being reached or passed: with a minimum of 1, a step of 1.5
    // from a distance of 2 leaves 0.5, so the point is pushed to 1 ahead.
    if (distance - step < settings.minDistanceFromLookAt)
        PutLookAtAhead(settings.minDistanceFromLookAt);
}

void FreeFlyCamera::SetDistanceFromLookAt(float distance) {
    const Vec3 outward = Normalized(m_DesiredPosition - m_DesiredLookAt);
    m_DesiredPosition = m_DesiredLookAt + outward * std::max(distance, settings.minDistanceFromLookAt);
}

// Keeps the viewing direction and slides the camera sideways: from the origin looking along +z,
// the point (3, 0, 10) gives the goal (3, 0, 0).
void FreeFlyCamera::FocusOnPoint(const Vec3& point) {
    // A point behind the camera ends up as far ahead of it.
    const Vec3 forward = Owner().Forward();
    m_DesiredPosition = point - forward * std::abs(glm::dot(point - Owner().Position(), forward));
    m_DesiredLookAt = point;
    m_IsSphericalMovement = true;
}

void FreeFlyCamera::ResetDesiredPosition() {
    Translate(Owner().Position() - m_DesiredPosition, LookAtConstraint::Follow);
}

// Speeds follow the model's size: with a scaling of 1, a radius of 10 and a travel time of 5 s
// give a speed of 2. The times in the settings must not be zero.
void FreeFlyCamera::SetupCameraSpeed(const Bounds& bounds) {
    const float radius = glm::length(bounds.HalfSize());
    m_MinSpeed = radius / settings.maxTimeToTravelMinSpeed * settings.minSpeedScaling;
    m_MaxSpeed = radius / settings.maxTimeToTravelFullSpeed * settings.maxSpeedScaling;
    m_Acceleration = (m_MaxSpeed - m_MinSpeed) / settings.maxTimeToAccelerate * settings.accelerationScaling;
    m_WaitingDeceleration = m_Acceleration * settings.waitingDecelerationScaling;
}

CameraTransformInfo FreeFlyCamera::CalculateViewFitPosition(const Bounds& bounds, float pitch, float percentOfView,
                                                            float fieldOfView) const {
    // The width decides, and the near half of the depth is added, so that the model's front edge stays in view.
    const float cotangent = std::tan((180 - fieldOfView) * 0.5f * k_DegreesToRadians);
    // With a field of view of 60, a half width of 5, a half depth of 4 and percentOfView 1, this
    // is 1.732 * 5 + 4 = 12.66. A larger percentOfView moves the camera further away.
    const float distance = cotangent * bounds.HalfSize().x * percentOfView + (bounds.Center().z - bounds.min.z);
    const Vec3 direction = FromEuler({pitch, 0, 0}) * k_Forward;
    return {m_ModelRoot->PointToWorld(bounds.Center() - direction * distance),
            ToEuler(m_ModelRoot->Rotation() * FromEuler({pitch, 0, 0}))};
}

void FreeFlyCamera::OnUpdate() {
    // Unscaled time keeps the camera moving when the scene's time is slowed or stopped.
    Fly(Time().unscaledDelta);
    Ease(Time().unscaledDelta);
}

void FreeFlyCamera::Fly(float seconds) {
    if (m_MovingDirection != Vec3(0)) {
        // Uses the speed of the frame before, so a start from rest moves nothing in its first
        // frame and has at least m_MinSpeed from the second.
        Translate(m_DesiredRotation * m_MovingDirection * (m_MovingSpeed * seconds), m_LookAtConstraint);
        m_MovingSpeed = glm::clamp(m_MovingSpeed + seconds * m_Acceleration, m_MinSpeed, m_MaxSpeed);
    } else if (seconds < k_PauseSeconds) {
        // Slows down to m_MinSpeed and not to zero, so a key pressed again soon carries on without
        // a new start from rest.
        m_MovingSpeed = glm::clamp(m_MovingSpeed - seconds * m_WaitingDeceleration, m_MinSpeed, m_MaxSpeed);
    } else {
        m_MovingSpeed = 0;
    }
}

void FreeFlyCamera::Ease(float seconds) {
    // Each frame closes a share of the gap that is left: 0.02 s with an elasticity of 0.1 closes a
    // fifth. In spherical movement the position comes from this eased rotation, which keeps the
    // distance to the look-at point during the swing.
    const Quat rotation = Nlerp(Owner().Rotation(), m_DesiredRotation, seconds / settings.rotationElasticity);
    const Vec3 position = m_IsSphericalMovement
                              ? m_DesiredLookAt - rotation * k_Forward * GetDistanceFromLookAt()
                              : Lerp(Owner().Position(), m_DesiredPosition, seconds / settings.positionElasticity);
    Owner().SetPose(position, rotation);
}

void FreeFlyCamera::Translate(const Vec3& offset, LookAtConstraint constraint) {
    m_DesiredPosition += offset;
    if (constraint == LookAtConstraint::Follow)
        m_DesiredLookAt += offset;
}

// Quaternion and angles must change together, because Ease reads the first and LimitedAngles the
// second. The angles hold no roll, so the next SetDesiredAngles drops any that the rotation had.
void FreeFlyCamera::SetDesiredRotation(const Quat& rotation) {
    const Vec3 angles = ToEuler(rotation);
    m_DesiredRotation = rotation;
    // Signed, or a view that looks up would count as past the pitch limit.
    m_DesiredRotationEuler = {AngleDifference(0, angles.x), angles.y};
}

void FreeFlyCamera::SetDesiredAngles(const Vec2& angles) {
    m_DesiredRotationEuler = angles;
    m_DesiredRotation = FromEuler({angles, 0});
}

Vec2 FreeFlyCamera::LimitedAngles(const Vec2& angleOffset) const {
    const Vec2 angles = m_DesiredRotationEuler + angleOffset;
    // Only pitch is limited, to stop the view short of tipping over: with a limit of 80, 70 plus
    // 20 gives 80. Yaw may run past 360.
    return {std::clamp(angles.x, -settings.maxPitchAngle, settings.maxPitchAngle), angles.y};
}

} // namespace Quarn
