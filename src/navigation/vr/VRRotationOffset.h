#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace Quarn {

class XRSystem;

/// Gives an object on a controller the controller's rotation turned by a fixed offset, once the controller is seen.
class VRRotationOffset final : public Component {
public:
    VRRotationOffset(XRSystem& system, Vec3 offset, bool isLeftHand)
        : m_System(system), m_Offset(offset), m_IsLeftHand(isLeftHand) {}

private:
    void OnStart() override;
    Routine Apply();

    XRSystem& m_System;
    Vec3 m_Offset;
    bool m_IsLeftHand;
};

} // namespace Quarn
