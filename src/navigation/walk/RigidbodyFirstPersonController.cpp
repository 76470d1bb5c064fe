/*
 * Moves a walker by impulses on a physics body and bobs its camera. Look input is gathered every
 * frame but spent in the fixed step, which turns the view, probes the ground, applies the move
 * impulse and then settles drag, jumping or holding to the ground, in that order. The grounded and
 * jumping flags link these stages, and the ground probe must run before the stages that read its
 * normal. HeadBob only reads the walker's speed, grounded and running state, and writes the local
 * position of its own object.
 */
#include "navigation/walk/RigidbodyFirstPersonController.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Quarn {
namespace {

constexpr float k_Epsilon = 1e-4f;
/// Drag while standing, so that it stops when the input does.
constexpr float k_GroundDrag = 5;

} // namespace

// Without input the last speed stays in place. With input, one of the three assignments runs
// before the multiplication, so running does not build up from step to step. Input (1, 1) while
// running sets 4, then 8, and ends at 16.
void RigidbodyFirstPersonController::MovementSettings::UpdateDesiredTargetSpeed(Vec2 input, bool running) {
    if (input == Vec2(0))
        return;
    if (input.x != 0)
        currentTargetSpeed = strafeSpeed;
    if (input.y < 0)
        currentTargetSpeed = backwardSpeed;
    if (input.y > 0)
        currentTargetSpeed = forwardSpeed;
    if (running)
        currentTargetSpeed *= runMultiplier;
}

RigidbodyFirstPersonController::RigidbodyFirstPersonController()
    : m_MoveAction(GetScene().System<Input>().Actions().Find("Walk/Walk Navigation Action")),
      m_RunAction(GetScene().System<Input>().Actions().Find("Walk/Run Action")),
      m_LookAction(GetScene().System<Input>().Actions().Find("Walk/Camera Control Action")) {
    // The capsule is centred on the object's origin and takes the height and radius as they are at
    // construction, while the ground probes read both fields anew. With 1.6 and 0.35 the foot is
    // 0.8 below the origin, and the head below is placed 0.7 above it.
    Owner().Add<Collider>(CapsuleShape{{0, 0, 0}, radius, height});
    PhysicsBody& body = Owner().Add<PhysicsBody>();
    body.mass = 10;
    body.keepsUpright = true;
    m_Body = &body;
    SceneObject& head = Owner().CreateChild("MainCamera");
    head.SetLocalPosition({0, height / 2 - 0.1f, 0});
    m_Camera = &head.Add<Camera>();
    m_Camera->nearClip = 0.05f;
    m_Subscriptions +=
        GetScene().System<Input>().Actions().Find("Walk/Jump Action").performed.Subscribe([this](const ActionContext&) {
            // The press is only noted here, and the next fixed step uses it, so a press between
            // two steps is not missed.
            if (!m_Jump)
                m_Jump = true;
        });
}

RigidbodyFirstPersonController::~RigidbodyFirstPersonController() = default;

Camera& RigidbodyFirstPersonController::GetCamera() const {
    return *m_Camera;
}

PhysicsBody& RigidbodyFirstPersonController::Body() const {
    return *m_Body;
}

Vec3 RigidbodyFirstPersonController::Velocity() const {
    return m_Body ? m_Body->velocity : Vec3(0);
}

void RigidbodyFirstPersonController::OnUpdate() {
    // Turning adds up until a fixed step takes it, as for the other walker.
    m_Look += m_LookAction.ReadValue<Vec2>();
}

void RigidbodyFirstPersonController::OnFixedStep() {
    if (!m_Body || !m_Camera)
        return;
    const float dt = FrameTime::k_FixedStep;
    // The view turns first, so that the move below follows the new heading. RotateView therefore
    // still sees the grounded flag of the previous step.
    RotateView(dt);
    GroundCheck();
    const Vec2 input = m_MoveAction.ReadValue<Vec2>();
    m_Running = m_RunAction.IsPressed();
    movementSettings.UpdateDesiredTargetSpeed(input, m_Running);

    PhysicsBody& body = *m_Body;
    const float target = movementSettings.currentTargetSpeed;
    if ((std::abs(input.x) > k_Epsilon || std::abs(input.y) > k_Epsilon) &&
        (advancedSettings.airControl || m_IsGrounded)) {
        const SceneObject& camera = m_Camera->Owner();
        Vec3 desired = camera.Forward() * input.y + camera.Right() * input.x;
        // Projecting onto the ground plane takes out the camera's pitch, so looking up or down
        // does not lift or press the body. Normalizing then gives a diagonal or a half-pushed
        // stick the same impulse as a full straight push.
        desired = Normalized(ProjectOnPlane(desired, m_GroundContactNormal)) * target;
        const float slope = movementSettings.slopeCurveModifier(Angle(m_GroundContactNormal, k_Up));
        // The impulse is withheld once the body is at target speed; the squares are compared to
        // save a root, 64 for a target of 8. Vertical speed counts too.
        if (glm::dot(body.velocity, body.velocity) < target * target)
            body.AddImpulse(desired * slope);
    }

    if (m_IsGrounded) {
        body.drag = k_GroundDrag;
        if (m_Jump) {
            // Ground drag would eat into the jump, and leftover vertical speed would change its
            // height, so both are cleared before the impulse.
            body.drag = 0;
            body.velocity.y = 0;
            body.AddImpulse(k_Up * movementSettings.jumpForce);
            m_Jumping = true;
        }
        // Runs only without input, outside a jump and below a speed of 1. The clamp at 0 keeps a
        // high rate or a long step from reversing the motion: a step of 0.02 at rate 20 keeps 0.6
        // of the horizontal speed. Vertical speed is left to gravity.
        if (!m_Jumping && glm::length(input) < k_Epsilon && glm::dot(body.velocity, body.velocity) < 1) {
            // Comes to rest rather than creeping.
            const float keep = std::max(0.0f, 1 - advancedSettings.slowDownRate * dt);
            body.velocity = Vec3(body.velocity.x * keep, body.velocity.y, body.velocity.z * keep);
        }
    } else {
        body.drag = 0;
        // Only the first step off the ground gets here, and not after a jump, which would
        // otherwise lose its upward speed.
        if (m_PreviouslyGrounded && !m_Jumping)
            StickToGroundHelper();
    }
    // Cleared in the air as well, so a jump pressed while falling is dropped instead of firing on
    // landing.
    m_Jump = false;
}

// Sweeps a sphere down from the body's centre, leaving out the walker itself. With the defaults it
// has radius 0.35 and travels 0.8 - 0.35 + 0.01 = 0.46, so its lowest point ends 0.01 below the
// foot. Without a hit the normal falls back to up, which keeps the slope and projection sums valid
// in the air. The jumping flag ends only on the change from air to ground, so the steps in which a
// jump is still near the ground do not clear it.
void RigidbodyFirstPersonController::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    const float probe = radius * (1 - advancedSettings.shellOffset);
    const CastFilter filter{.maxDistance = height / 2 - probe + advancedSettings.groundCheckDistance,
                            .triggers = false,
                            .ignore = &Owner()};
    const std::optional<RayHit> hit =
        GetScene().System<Physics>().CastSphere({Owner().Position(), -k_Up}, probe, filter);
    m_IsGrounded = hit.has_value();
    m_GroundContactNormal = hit ? hit->normal : k_Up;
    if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping)
        m_Jumping = false;
}

// Uses the same sweep as GroundCheck with a longer reach, 0.95 with the defaults. On a hit it
// removes the part of the velocity along the ground's normal, so the body follows the surface down
// instead of flying off. Surfaces of 85 degrees or steeper count as walls and are ignored.
void RigidbodyFirstPersonController::StickToGroundHelper() {
    const float probe = radius * (1 - advancedSettings.shellOffset);
    const CastFilter filter{.maxDistance = height / 2 - probe + advancedSettings.stickToGroundHelperDistance,
                            .triggers = false,
                            .ignore = &Owner()};
    const std::optional<RayHit> hit =
        GetScene().System<Physics>().CastSphere({Owner().Position(), -k_Up}, probe, filter);
    if (hit && Angle(hit->normal, k_Up) < 85)
        m_Body->velocity = ProjectOnPlane(m_Body->velocity, hit->normal);
}

void RigidbodyFirstPersonController::RotateView(float deltaTime) {
    const float before = ToEuler(Owner().Rotation()).y;
    // The exchange empties the gathered look, so a second fixed step in the same frame does not
    // turn by it again.
    mouseLook.LookRotation(Owner(), m_Camera->Owner(), std::exchange(m_Look, Vec2(0)), deltaTime);
    // Turning carries the way it was going with it, so that it does not drift sideways.
    if (m_IsGrounded || advancedSettings.airControl) {
        // Crossing the half turn needs no special case: from 179 to -179 gives -358 degrees, which
        // is the same rotation as 2.
        const float turned = ToEuler(Owner().Rotation()).y - before;
        m_Body->velocity = glm::angleAxis(glm::radians(turned), k_Up) * m_Body->velocity;
    }
}

// The local position at construction becomes the rest pose that every bob is measured from, so the
// camera must be in place before this is added.
HeadBob::HeadBob(RigidbodyFirstPersonController& controller) : m_Controller(&controller) {
    m_OriginalCameraPosition = Owner().LocalPosition();
    motionBob.Setup(m_OriginalCameraPosition, strideInterval);
}

void HeadBob::OnUpdate() {
    if (!m_Controller)
        return;
    const RigidbodyFirstPersonController& controller = *m_Controller;
    const float speed = glm::length(controller.Velocity());
    const bool grounded = controller.Grounded();
    Vec3 position = m_OriginalCameraPosition;
    // The stride factor of 0.72 slows the bob cycle while running, for longer steps at the same
    // speed. Standing still or in the air, the camera goes back to its rest position.
    if (speed > 0 && grounded)
        position = motionBob.DoHeadBob(speed * (controller.Running() ? runningStrideLengthen : 1.0f), Time().delta);
    position.y -= jumpAndLandingBob.Offset();
    Owner().SetLocalPosition(position);
    // The dip starts after this frame's position is set, so it first shows in the next frame.
    if (!m_PreviouslyGrounded && grounded)
        jumpAndLandingBob.Start();
    jumpAndLandingBob.Advance(Time().delta);
    m_PreviouslyGrounded = grounded;
}

} // namespace Quarn
