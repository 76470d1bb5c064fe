#pragma once

#include "engine/render/DepthReadback.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Layers.h"

#include <functional>

namespace Quarn {

class Camera;
class GlDevice;
class Scene;
class ViewRenderer;

/// What was sent to the graphics processor in one frame.
struct FrameStatistics {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    /// Vertices that had to be merged while drawing, because they showed before they could be merged ahead.
    std::size_t mergedVertices = 0;
    std::size_t shadowCascadesDrawn = 0;
};

/// Draws a scene with OpenGL ES 3. It is one of the scene's systems, added by the engine; a scene without it works all
/// the same and draws nothing. The context must be current in every call, and while the scene is destroyed.
class Renderer {
public:
    explicit Renderer(Scene& scene);
    ~Renderer();

    /// Draws the cameras that have targets, then the main camera and the screen overlay on the default framebuffer.
    void DrawFrame();
    /// Stands in for a frame that is not drawn: requests end rather than wait, and the copies of resources that are
    /// gone are freed. What drawn frames keep stays, however many frames are skipped.
    void SkipFrame();
    /// Draws a frame and returns it. After a swap the screen's content is undefined, so it cannot simply be read.
    Image CaptureFrame();
    Image ReadPixels(const RenderTargetPtr& target);

    /// These two are behind the camera's operations of the same names.
    Image RenderImage(const Camera& camera, IVec2 size);
    void RequestDepth(const Camera& camera, LayerMask layers, std::shared_ptr<DepthReadback> readback);

    /// Carries on in a new graphics context, which `makeContext` makes current, after the driver lost the old one. What
    /// the context held is built again from the resources in main memory.
    void ReplaceContext(const std::function<void()>& makeContext);

    const FrameStatistics& Statistics() const { return m_Statistics; }
    /// The memory held on the graphics processor.
    std::size_t GraphicsBytes() const;
    GlDevice& Device() { return *m_Device; }

private:
    void DrawCamera(const Camera& camera);
    void DrawEyes(const Camera& camera);
    void ClearToBlack(const RenderTargetPtr& target);

    Scene& m_Scene;
    FrameStatistics m_Statistics;
    std::unique_ptr<GlDevice> m_Device;
    std::unique_ptr<ViewRenderer> m_Views;
};

} // namespace Quarn
