/*
 * Carries a headset frame across two engine frames' phases. The late update opens it, forwards the
 * buttons and gives the camera its eyes; after drawing, the overlay hook submits the two targets
 * and closes it. If nothing is submitted, the next late update or `OnDisable` closes it empty.
 * `m_Targets` outlive a frame, so empty `eyes` are what tells the hook that there is nothing new
 * to show.
 */
#include "engine/xr/XRDisplay.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace Quarn {

XRDisplay::XRDisplay(XRSystem& system)
    : m_System(system),
      m_Camera(&Owner().Get<Camera>()),
      m_Overlay(GetScene().System<RenderHooks>().screenOverlay.Subscribe([this](const OverlayContext& context) {
          if (m_System.IsFrameOpen() && m_Camera && m_Targets[0] && !m_Camera->eyes.empty())
              SubmitEyes(context.device.FramebufferName(m_Targets[0]), context.device.FramebufferName(m_Targets[1]));
      })) {}

void XRDisplay::OnLateUpdate() {
    // A frame that no drawing closed is closed empty, so that the runtime keeps its pace.
    if (m_System.IsFrameOpen())
        m_System.EndFrame(std::nullopt);
    const std::optional<XRFrame> frame = m_System.BeginFrame();
    // Runs even without a frame: once a lost session has cleared the devices, a trigger that was
    // held is still sent as 0.
    ForwardButtons();
    if (frame)
        ApplyFrame(*frame);
    else if (m_Camera)
        m_Camera->eyes.clear();
}

void XRDisplay::OnDisable() {
    if (m_Camera)
        m_Camera->eyes.clear();
    if (m_System.IsFrameOpen())
        m_System.EndFrame(std::nullopt);
}

void XRDisplay::ApplyFrame(const XRFrame& frame) {
    if (!m_Camera)
        return;
    const XRDeviceState& head = m_System.Device(XRNode::Head);
    // While tracking is lost the object keeps its last pose.
    if (head.isTracked)
        Owner().SetLocal({head.position, head.rotation, Owner().LocalScale()});
    if (!frame.shouldRender) {
        m_Camera->eyes.clear();
        return;
    }
    // Views and head share the floor's space, but the camera wants its eyes relative to itself.
    // With an unturned head at x = 1, an eye at 1.03 becomes 0.03.
    const Quat inverseHead = glm::inverse(Owner().LocalRotation());
    std::vector<CameraEye> eyes;
    for (size_t i = 0; i < 2; ++i) {
        const XRView& view = frame.views[i];
        // Targets are reused until the runtime's size for that eye changes.
        if (!m_Targets[i] || IVec2(m_Targets[i]->Width(), m_Targets[i]->Height()) != view.size)
            m_Targets[i] = std::make_shared<RenderTarget>(view.size.x, view.size.y);
        const Placement pose{inverseHead * (view.position - Owner().LocalPosition()), inverseHead * view.rotation};
        eyes.push_back({pose, view.projection, m_Targets[i]});
    }
    m_Camera->eyes = std::move(eyes);
}

void XRDisplay::ForwardButtons() {
    Input& input = GetScene().System<Input>();
    const std::array<XRNode, 2> nodes{XRNode::LeftHand, XRNode::RightHand};
    for (size_t i = 0; i < 2; ++i) {
        const XRDeviceState& hand = m_System.Device(nodes[i]);
        XRDeviceState& sent = m_SentHands[i];
        const std::string prefix = i == 0 ? "LeftHand/" : "RightHand/";
        // Queues a control only when it differs from what was last sent, so holding a trigger
        // steady sends nothing.
        const auto send = [&](const char* name, float value, float& last) {
            if (value != last)
                input.Queue(ExternalControlEvent{prefix + name, value});
            last = value;
        };
        send("Trigger", hand.trigger, sent.trigger);
        send("Grip", hand.grip, sent.grip);
        float primary = sent.primaryButton ? 1.0f : 0.0f;
        float secondary = sent.secondaryButton ? 1.0f : 0.0f;
        send("PrimaryButton", hand.primaryButton ? 1.0f : 0.0f, primary);
        send("SecondaryButton", hand.secondaryButton ? 1.0f : 0.0f, secondary);
        sent.primaryButton = primary > 0.5f;
        sent.secondaryButton = secondary > 0.5f;
        if (hand.stick != sent.stick)
            input.Queue(ExternalControlEvent{prefix + "Stick", hand.stick});
        sent.stick = hand.stick;
    }
}

void XRDisplay::SubmitEyes(unsigned left, unsigned right) {
    m_System.EndFrame(std::array<unsigned, 2>{left, right});
}

} // namespace Quarn
