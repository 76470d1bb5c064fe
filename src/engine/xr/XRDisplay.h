#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/xr/XRSystem.h"

namespace Quarn {

class Camera;

/// Shows its object's camera in the headset: each frame it puts the object where the head is (relative to the
/// object's parent, which stands for the floor of the room), gives the camera the two eyes, and hands what they
/// drew to the runtime. The controllers' buttons arrive as the external controls "RightHand/Trigger",
/// "LeftHand/Grip" and so on.
class XRDisplay final : public Component {
public:
    explicit XRDisplay(XRSystem& system);

    XRSystem& System() const { return m_System; }

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void ApplyFrame(const XRFrame& frame);
    void ForwardButtons();
    void SubmitEyes(unsigned left, unsigned right);

    XRSystem& m_System;
    Handle<Camera> m_Camera;
    std::array<RenderTargetPtr, 2> m_Targets;
    std::array<XRDeviceState, 2> m_SentHands;
    Subscription m_Overlay;
};

} // namespace Quarn
