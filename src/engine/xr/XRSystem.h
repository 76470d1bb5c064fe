#pragma once

#include "engine/xr/XRTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace Quarn {

/// One eye of the frame being made: where it is in the rig's floor space and how it sees.
struct XRView {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Mat4 projection{1};
    IVec2 size{0};
};

struct XRFrame {
    /// False when the runtime shows nothing of ours, such as while its own menu is up: draw nothing, end the frame.
    bool shouldRender = false;
    std::array<XRView, 2> views;
};

/// A client of the OpenXR runtime that the system's loader finds, drawing with OpenGL ES through EGL.
///
/// The runtime is loaded by `Initialize` and let go by `Deinitialize`, as often as wanted. A session runs between
/// `StartSession` and `StopSession` on the thread whose context is current; each frame is `BeginFrame`, drawing the
/// two eyes, and `EndFrame`. Failures are logged and reported by the return values.
class XRSystem {
public:
    XRSystem();
    ~XRSystem();
    XRSystem(const XRSystem&) = delete;
    XRSystem& operator=(const XRSystem&) = delete;

    /// False when there is no runtime, or it knows of no headset.
    bool Initialize(std::string_view applicationName);
    void Deinitialize();
    bool IsInitialized() const;
    /// None until initialised.
    std::optional<XRRuntimeFacts> Facts() const;

    bool StartSession(float nearClip, float farClip);
    void StopSession();
    bool IsSessionRunning() const;
    XRSessionState State() const;

    /// Takes the runtime's news, and when a frame is due, begins it. None when no frame is to be made.
    std::optional<XRFrame> BeginFrame();
    /// Hands the runtime the eyes as two framebuffers of the views' sizes. Empty when nothing was drawn.
    void EndFrame(const std::optional<std::array<unsigned, 2>>& eyeFramebuffers);
    bool IsFrameOpen() const;

    const XRDeviceState& Device(XRNode node) const;

private:
    struct Runtime;
    std::unique_ptr<Runtime> m_Runtime;
};

} // namespace Quarn
