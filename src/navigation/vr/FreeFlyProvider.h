#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

class InputAction;
class LocomotionSystem;

/// Flies the rig along the controller's pointing while "VR/Fly" is held, ever faster the longer it is.
class FreeFlyProvider final : public Component {
public:
    FreeFlyProvider(LocomotionSystem& locomotion, SceneObject& controller);

    /// Metres per second at the start, and its growth per second.
    float speed = 1;
    float acceleration = 1;

private:
    void OnUpdate() override;

    Handle<LocomotionSystem> m_Locomotion;
    Handle<SceneObject> m_Controller;
    InputAction& m_FlyAction;
    bool m_IsFlying = false;
    float m_CurrentSpeed = 0;
};

} // namespace Quarn
