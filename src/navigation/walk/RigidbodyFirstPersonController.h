#pragma once

#include "engine/scene/Component.h"
#include "navigation/walk/FirstPersonController.h"
#include "navigation/walk/WalkBobs.h"

#include <functional>

namespace Quarn {

class Camera;
class InputAction;
class PhysicsBody;

/// A walker that is a body among bodies: forces move it, so that it pushes and is pushed, where the capsule of
/// `FirstPersonController` sweeps. It reads the walk's move, run and jump actions and turns with its own look.
class RigidbodyFirstPersonController final : public Component {
public:
    struct MovementSettings {
        float forwardSpeed = 8;
        float backwardSpeed = 4;
        float strafeSpeed = 4;
        float runMultiplier = 2;
        float jumpForce = 30;
        /// The share of the speed that is left on a slope of that many degrees, uphill positive.
        std::function<float(float)> slopeCurveModifier = [](float degrees) {
            return std::clamp(1 - degrees / 90, 0.0f, 1.0f);
        };
        float currentTargetSpeed = 8;

        /// Strafing, then backward, then forward: the last that applies sets the speed; running multiplies it.
        void UpdateDesiredTargetSpeed(Vec2 input, bool running);
    };
    struct AdvancedSettings {
        /// Below the capsule's foot, how near the ground must be to stand on it.
        float groundCheckDistance = 0.01f;
        /// How far down a walker that just left the ground without jumping is still held to it, as on steps down.
        float stickToGroundHelperDistance = 0.5f;
        /// How quickly it stops without input.
        float slowDownRate = 20;
        bool airControl = false;
        /// Shrinks the ground probe's radius, as a share, to keep it off walls.
        float shellOffset = 0;
    };

    RigidbodyFirstPersonController();
    ~RigidbodyFirstPersonController() override;

    MovementSettings movementSettings;
    AdvancedSettings advancedSettings;
    MouseLook mouseLook;
    float height = 1.6f;
    float radius = 0.35f;

    Camera& GetCamera() const;
    PhysicsBody& Body() const;
    Vec3 Velocity() const;
    bool Grounded() const { return m_IsGrounded; }
    bool Jumping() const { return m_Jumping; }
    bool Running() const { return m_Running; }

private:
    void OnUpdate() override;
    void OnFixedStep() override;
    void GroundCheck();
    void StickToGroundHelper();
    void RotateView(float deltaTime);

    Handle<PhysicsBody> m_Body;
    Handle<Camera> m_Camera;
    InputAction& m_MoveAction;
    InputAction& m_RunAction;
    InputAction& m_LookAction;
    Vec3 m_GroundContactNormal{k_Up};
    Vec2 m_Look{0};
    bool m_Jump = false;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    bool m_IsGrounded = false;
    bool m_Running = false;
    Subscriptions m_Subscriptions;
};

/// On the camera of a `RigidbodyFirstPersonController`: sways it with the stride, and dips it on landing.
class HeadBob final : public Component {
public:
    explicit HeadBob(RigidbodyFirstPersonController& controller);

    CurveControlledBob motionBob;
    LerpControlledBob jumpAndLandingBob;
    float strideInterval = 4;
    float runningStrideLengthen = 0.72f;

private:
    void OnUpdate() override;

    Handle<RigidbodyFirstPersonController> m_Controller;
    Vec3 m_OriginalCameraPosition{0};
    bool m_PreviouslyGrounded = true;
};

} // namespace Quarn
