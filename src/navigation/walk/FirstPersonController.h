#pragma once

#include "app/state/records/UIWalkStateData.h"
#include "engine/physics/RayHit.h"
#include "engine/scene/Component.h"
#include "navigation/walk/WalkBobs.h"

#include <memory>

namespace Quarn {

class Camera;
class CapsuleMover;
struct MoveContacts;
class InputAction;
struct UIStateData;

/// Turns the camera with the look control: the body about up, the head about its right, the head's pitch held
/// within limits.
class MouseLook {
public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90;
    float MaximumX = 90;
    bool smooth = false;
    float smoothTime = 5;

    void LookRotation(SceneObject& character, SceneObject& camera, Vec2 look, float deltaTime);
};

/// The walker: a capsule that carries the camera at eye height, walks and runs with the move control, jumps, falls,
/// climbs steps and is put back at its starting point when it falls far.
class FirstPersonController final : public Component {
public:
    struct Settings {
        float height = 1.8f;
        float radius = 0.3f;
        float eyeHeight = 1.6f;
        float stepHeight = 0.3f;
        float slopeLimit = 45;
        float walkSpeed = 1.5f;
        float runSpeed = 4;
        float runstepLenghten = 0.7f;
        float jumpSpeed = 4;
        float rotationSpeed = 10;
        float stickToGroundForce = 10;
        float gravityMultiplier = 1;
        float stepInterval = 5;
        bool useFovKick = true;
        bool useHeadBob = true;
        bool gamingNavigation = true;
        Vec3 resetFallOffset{0, 1.3f, 0};
    };
    static constexpr float k_MaxFallDistance = 5;
    /// Of the walker's velocity, what it gives a loose body that it walks into, as an impulse.
    static constexpr float k_PushShare = 0.1f;

    FirstPersonController();
    explicit FirstPersonController(Settings settings);
    ~FirstPersonController() override;

    Camera& GetCamera() const;
    CapsuleMover& Mover() const;
    MouseLook& Look() { return m_MouseLook; }

    /// The speed that the on-screen stick gives, from 0 to 1 of the run speed; none while it is idle.
    void SetStickDistance(std::optional<float> distance) { m_StickDistance = distance; }
    void SetInitialHeight();
    /// While off, the walker neither moves nor is met, as when it is being put down.
    void SetColliderEnabled(bool enabled);
    /// Facing along `rotation`, the head level.
    void SetCameraRotation(const Quat& rotation);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void PushBodies(const MoveContacts& contacts);
    void ProgressStepCycle(float speed, bool walking);
    void PlayFootstep();
    void UpdateCameraPosition(float speed, bool walking);
    Vec3 GroundNormal() const;

    Settings m_Settings;
    Handle<CapsuleMover> m_Mover;
    Handle<Camera> m_Camera;
    InputAction& m_MoveAction;
    InputAction& m_RunAction;
    InputAction& m_LookAction;
    MouseLook m_MouseLook;
    FOVKick m_FovKick;
    CurveControlledBob m_HeadBob;
    LerpControlledBob m_JumpBob;

    std::optional<float> m_StickDistance;
    Vec2 m_Look{0};
    bool m_Jump = false;
    bool m_Jumping = false;
    bool m_IsWalking = true;
    bool m_PreviouslyGrounded = true;
    bool m_ColliderEnabled = true;
    Vec3 m_MoveDir{0};
    /// What stopped the move of this fixed step.
    std::vector<RayHit> m_Touched;
    Vec3 m_CameraStart{0};
    float m_StepCycle = 0;
    float m_NextStep = 0;
    float m_InitialHeightStart = 0;
    std::shared_ptr<IWalkInstructionUI> m_WalkInstruction;
    std::optional<bool> m_CachedMoveEnabled;
    Subscriptions m_Subscriptions;
};

} // namespace Quarn
