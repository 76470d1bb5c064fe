/*
 * Moves a capsule through the scene with a camera on a child at eye height. Input callbacks and
 * OnUpdate gather what the walker wants, such as a jump or a look, and notice landings;
 * OnFixedStep uses it up. There the direction and the turn come first, then the vertical speed,
 * then the move, and after it the footsteps and the camera's bob, which read the velocity that the
 * move produced. m_MoveDir is a velocity kept between steps, so that a fall can build up.
 */
#include "navigation/walk/FirstPersonController.h"

#include "app/state/UIStateManager.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace Quarn {
namespace {

constexpr Vec3 k_Gravity{0, -9.81f, 0};

/// A soft scuff: noise that dies away, a little darker or brighter each time.
Sound MakeStep(float brightness, float seconds, uint32_t seed) {
    // A fixed seed gives the same sound on every run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1, 1);
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * k_SampleRate));
    float low = 0;
    for (size_t i = 0; i < samples->size(); ++i) {
        const float t = static_cast<float>(i) / k_SampleRate;
        // A low-pass filter: each sample closes the given share of the gap to the noise, so 0.08
        // sounds duller than 0.14. The exponential then fades it, to about 3% after 0.12 seconds.
        low += brightness * (noise(random) - low);
        (*samples)[i] = 0.25f * low * std::exp(-t * 28);
    }
    return samples;
}

std::vector<Sound> Footsteps() {
    return {MakeStep(0.10f, 0.12f, 1), MakeStep(0.14f, 0.12f, 2), MakeStep(0.08f, 0.14f, 3), MakeStep(0.12f, 0.1f, 4)};
}

} // namespace

void MouseLook::LookRotation(SceneObject& character, SceneObject& camera, Vec2 look, float deltaTime) {
    // The body takes the turn to the side and the camera the tilt, so looking up or down doesn't
    // tip the walking direction.
    Quat characterTarget = character.LocalRotation() * glm::angleAxis(glm::radians(look.x * XSensitivity), k_Up);
    Quat cameraTarget = camera.LocalRotation() * glm::angleAxis(glm::radians(-look.y * YSensitivity), k_Right);
    // For a turn about X alone, x / w is the tangent of half the angle: at 60 degrees, 0.5 / 0.866
    // gives 30, doubled to 60. Building the rotation anew from the clamped angle also keeps it to
    // that one axis.
    if (clampVerticalRotation) {
        // Positive pitch looks down, as everywhere in the scene.
        const float pitch = glm::degrees(2 * std::atan(cameraTarget.x / cameraTarget.w));
        const float clamped = std::clamp(pitch, MinimumX, MaximumX);
        cameraTarget = glm::angleAxis(glm::radians(clamped), k_Right);
    }
    if (smooth) {
        // The cap keeps a long step from overshooting the target. A smoothTime of 5 with a delta
        // of 0.02 closes a tenth of the way.
        const float t = std::min(smoothTime * deltaTime, 1.0f);
        characterTarget = glm::slerp(character.LocalRotation(), characterTarget, t);
        cameraTarget = glm::slerp(camera.LocalRotation(), cameraTarget, t);
    }
    character.SetLocalRotation(characterTarget);
    camera.SetLocalRotation(cameraTarget);
}

FirstPersonController::FirstPersonController() : FirstPersonController(Settings{}) {}

FirstPersonController::FirstPersonController(Settings settings)
    : m_Settings(settings),
      m_MoveAction(GetScene().System<Input>().Actions().Find("Walk/Walk Navigation Action")),
      m_RunAction(GetScene().System<Input>().Actions().Find("Walk/Run Action")),
      m_LookAction(GetScene().System<Input>().Actions().Find("Walk/Camera Control Action")) {
    CapsuleMover& mover = Owner().Add<CapsuleMover>(CapsuleShape{{0, 0, 0}, settings.radius, settings.height});
    mover.stepHeight = settings.stepHeight;
    mover.slopeLimit = settings.slopeLimit;
    m_Mover = &mover;
    SceneObject& head = Owner().CreateChild("FirstPersonCharacter");
    // Eye height counts from the feet, but the capsule's centre is the object's origin. With a
    // height of 1.8 and eyes at 1.6, the camera sits 0.7 above the centre.
    m_CameraStart = {0, settings.eyeHeight - settings.height / 2, 0};
    head.SetLocalPosition(m_CameraStart);
    Camera& camera = head.Add<Camera>();
    camera.nearClip = 0.05f;
    m_Camera = &camera;
    if (const std::string problem = m_FovKick.Setup(&camera); !problem.empty())
        Log::Error("{}", problem);
    m_HeadBob.Setup(m_CameraStart, settings.stepInterval);
    m_HeadBob.HorizontalBobRange = 0.02f;
    m_HeadBob.VerticalBobRange = 0.03f;
    m_HeadBob.VerticaltoHorizontalRatio = 2;

    Input& input = GetScene().System<Input>();
    m_Subscriptions += input.Actions().Find("Walk/Jump Action").performed.Subscribe([this](const ActionContext&) {
        // The press waits here for a fixed step on the ground. One made during a jump is dropped.
        if (!m_Jumping)
            m_Jump = true;
    });
    m_Subscriptions += UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) {
        const bool moveEnabled = state.navigationState.moveEnabled;
        if (m_CachedMoveEnabled == moveEnabled)
            return;
        m_CachedMoveEnabled = moveEnabled;
        m_MoveAction.SetEnabled(moveEnabled);
    });
    m_Subscriptions += UIStateManager::walkStateChanged.Subscribe(
        [this](const UIWalkStateData& walk) { m_WalkInstruction = walk.instruction; });
    // The hits gather while the mover moves; PushBodies reads them right after.
    m_Subscriptions += mover.touched.Subscribe([this](const RayHit& hit) { m_Touched.push_back(hit); });
}

FirstPersonController::~FirstPersonController() = default;

Camera& FirstPersonController::GetCamera() const {
    return *m_Camera;
}

CapsuleMover& FirstPersonController::Mover() const {
    return *m_Mover;
}

void FirstPersonController::SetInitialHeight() {
    // The height that OnFixedStep measures a fall from.
    m_InitialHeightStart = Owner().Position().y;
}

void FirstPersonController::SetColliderEnabled(bool enabled) {
    // While this is off, OnFixedStep neither moves the walker nor resets it after a fall.
    m_ColliderEnabled = enabled;
    m_Mover->GetCollider().SetEnabled(enabled);
}

void FirstPersonController::SetCameraRotation(const Quat& rotation) {
    Owner().SetRotation(rotation);
    m_Camera->Owner().SetLocalRotation({1, 0, 0, 0});
}

void FirstPersonController::OnEnable() {
    // Speed and look left over from before the walker was disabled would otherwise carry on at the
    // first step.
    m_MoveAction.Reset();
    m_MoveDir = Vec3(0);
    m_Look = Vec2(0);
}

void FirstPersonController::OnUpdate() {
    // The look control's movement adds up from frame to frame until a fixed step takes it.
    m_Look += m_LookAction.ReadValue<Vec2>();
    const bool grounded = m_Mover->IsGrounded();
    if (!m_PreviouslyGrounded && grounded) {
        m_JumpBob.Start();
        PlayFootstep();
        // Holds the next footstep back a little, so that it doesn't sound on top of the landing.
        m_NextStep = m_StepCycle + 0.5f;
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // The walker has gone over an edge without jumping. The downward speed that held it to the
    // ground is dropped, so the fall starts from rest.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded)
        m_MoveDir.y = 0;
    m_PreviouslyGrounded = grounded;
    m_FovKick.Update(Time().delta);
}

Vec3 FirstPersonController::GroundNormal() const {
    const Physics& physics = GetScene().System<Physics>();
    // The cast ignores the walker itself, and its sphere is a little narrower than the capsule. If
    // it finds nothing, as in the air, the ground counts as level.
    const CastFilter filter{.maxDistance = m_Settings.height / 2, .triggers = false, .ignore = &Owner()};
    const std::optional<RayHit> hit = physics.CastSphere({Owner().Position(), -k_Up}, m_Settings.radius * 0.9f, filter);
    return hit ? hit->normal : k_Up;
}

void FirstPersonController::OnFixedStep() {
    const float dt = FrameTime::k_FixedStep;
    const Vec2 input = m_MoveAction.ReadValue<Vec2>();
    const bool wasWalking = m_IsWalking;
    m_IsWalking = !m_RunAction.IsPressed();
    // The on-screen stick sets the speed by how far it is pushed; the keys walk or run.
    const float speed = m_StickDistance ? std::clamp(*m_StickDistance * m_Settings.runSpeed, 0.0f, m_Settings.runSpeed)
                                        : (m_IsWalking ? m_Settings.walkSpeed : m_Settings.runSpeed);
    // The kick answers a change between walking and running, and only while the walker moves.
    if (m_IsWalking != wasWalking && m_Settings.useFovKick && glm::length(m_Mover->Velocity()) > 0)
        m_FovKick.Kick(!m_IsWalking);

    const Vec3 forward = Owner().Forward();
    const Vec3 right = Owner().Right();
    Vec3 desired = forward * input.y + right * input.x;
    const Vec3 normal = GroundNormal();
    // Laid along the ground and set to length 1, so a diagonal input of (1, 1) is no faster than
    // (0, 1). Straight up a slope of 30 degrees, the horizontal part is 0.87 of the speed.
    desired = Normalized(desired - normal * glm::dot(desired, normal));
    m_MoveDir.x = desired.x * speed;
    m_MoveDir.z = desired.z * speed;

    // The body turns towards where it walks, except when going straight back: an input.y of -1
    // lets the walker step backwards without turning round.
    if (!m_Settings.gamingNavigation && glm::length(input) > 0 && input.y > -1) {
        const Vec3 flat = Normalized(Vec3(desired.x, 0, desired.z));
        if (glm::length(flat) > 0)
            Owner().SetRotation(glm::slerp(Owner().Rotation(), LookRotation(flat, k_Up),
                                           std::min(m_Settings.rotationSpeed * dt, 1.0f)));
    }

    // Takes the gathered look and leaves zero, so a second fixed step in the same frame doesn't
    // turn the view again.
    m_MouseLook.LookRotation(Owner(), m_Camera->Owner(), std::exchange(m_Look, Vec2(0)), dt);

    if (m_Mover->IsGrounded()) {
        // A steady push downwards keeps the capsule on the ground when it walks down slopes and
        // steps.
        m_MoveDir.y = -m_Settings.stickToGroundForce;
        if (m_Jump) {
            m_MoveDir.y = m_Settings.jumpSpeed;
            m_Jump = false;
            // Stays set until OnUpdate sees the landing.
            m_Jumping = true;
            PlayFootstep();
        }
    } else {
        // Adds up from step to step: with a multiplier of 2, a tenth of a second adds 1.96 to the
        // downward speed.
        m_MoveDir += k_Gravity * m_Settings.gravityMultiplier * dt;
    }
    if (m_ColliderEnabled) {
        // Leaves just the hits of this move for PushBodies.
        m_Touched.clear();
        const MoveContacts contacts = m_Mover->Move(m_MoveDir * dt);
        PushBodies(contacts);
    }

    ProgressStepCycle(speed, m_IsWalking);
    m_JumpBob.Advance(dt);
    UpdateCameraPosition(speed, m_IsWalking);

    const float height = Owner().Position().y;
    if (m_ColliderEnabled && height < m_InitialHeightStart - k_MaxFallDistance) {
        if (const auto instruction = m_WalkInstruction)
            instruction->Reset(m_Settings.resetFallOffset);
        return;
    }
    const CastFilter below{.triggers = false, .ignore = &Owner()};
    // The mark sinks with the walker while there is something below, and doesn't rise again. Going
    // downstairs from 5 to 2 moves it to 2, so stairs don't count as a fall; over a void it stays
    // put, and the distance grows until the reset above.
    if (!m_Jumping && GetScene().System<Physics>().CastRay({Owner().Position(), -k_Up}, below))
        m_InitialHeightStart = std::min(m_InitialHeightStart, height);
}

void FirstPersonController::PushBodies(const MoveContacts& contacts) {
    // Standing on something pushes nothing.
    if (contacts == MoveContacts{.below = true})
        return;
    // Across, the move that the walker meant: a body in the way stops it, and what it achieved would push nothing.
    const Vec3 push = Vec3(m_MoveDir.x, m_Mover->Velocity().y, m_MoveDir.z) * k_PushShare;
    // The push is given once per hit, so a body touched at two points gets two.
    for (const RayHit& hit : m_Touched) {
        PhysicsBody* body = hit.collider ? hit.collider->Owner().Find<PhysicsBody>() : nullptr;
        if (body && !body->isKinematic)
            body->AddImpulseAt(push, hit.point);
    }
}

void FirstPersonController::ProgressStepCycle(float speed, bool walking) {
    const float velocity = glm::length(m_Mover->Velocity());
    if (velocity > 0.01f) {
        // Counts speed over time, not distance. Walking at 2 with a speed of 2 adds 4 a second, so
        // a stepInterval of 5 gives a footstep every 1.25 seconds.
        m_StepCycle += (velocity + speed * (walking ? 1.0f : m_Settings.runstepLenghten)) * FrameTime::k_FixedStep;
    }
    if (m_StepCycle <= m_NextStep)
        return;
    m_NextStep = m_StepCycle + m_Settings.stepInterval;
    // In the air the cycle moves on, but silently.
    if (m_Mover->IsGrounded())
        PlayFootstep();
}

void FirstPersonController::PlayFootstep() {
    // Made at the first footstep and then shared by all controllers, as are the order and the
    // random numbers.
    static const std::vector<Sound> sounds = Footsteps();
    // Never the same step twice: the one just played waits in the first slot.
    static std::vector<Sound> order = sounds;
    static std::mt19937 random(7);
    // With fewer than two sounds, the range from 1 to the last index would be empty.
    if (order.size() < 2)
        return;
    std::uniform_int_distribution<size_t> pick(1, order.size() - 1);
    const size_t index = pick(random);
    // The program gives the scene its loudspeaker; without one the walk is silent.
    if (SoundPlayer* player = GetScene().FindSystem<SoundPlayer>())
        player->Play(order[index], 0.6f);
    std::swap(order[0], order[index]);
}

void FirstPersonController::UpdateCameraPosition(float speed, bool walking) {
    // Without head bob the camera isn't touched here, so the dip on landing is left out too.
    if (!m_Settings.useHeadBob)
        return;
    const float velocity = glm::length(m_Mover->Velocity());
    Vec3 position = m_CameraStart;
    if (velocity > 0.01f && m_Mover->IsGrounded())
        position = m_HeadBob.DoHeadBob(velocity + speed * (walking ? 1.0f : m_Settings.runstepLenghten),
                                       FrameTime::k_FixedStep);
    // Taken off in both cases, so a landing dips the camera even if the walker then stands still.
    position.y -= m_JumpBob.Offset();
    m_Camera->Owner().SetLocalPosition(position);
}

} // namespace Quarn
