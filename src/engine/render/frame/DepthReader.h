#pragma once

#include "core/Handle.h"
#include "engine/render/DepthReadback.h"
#include "engine/render/frame/View.h"
#include "engine/render/gl/GlDevice.h"

#include <list>

namespace Quarn {

class Camera;
class Painter;
class TargetPool;

/// Serves depth requests from the depth buffer of the frame itself, so they cost no second pass over the geometry, and
/// fetches the results through pixel buffers, so nothing waits for the graphics processor.
class DepthReader {
public:
    DepthReader(Painter& painter, TargetPool& pool) : m_Painter(painter), m_Pool(pool) {}
    ~DepthReader();

    void Request(const Camera& camera, LayerMask layers, std::shared_ptr<DepthReadback> readback);
    /// The layers that the camera's oldest request asks for, if it has one.
    std::optional<LayerMask> WantedLayers(const Camera& camera) const;
    /// Starts the transfers for the camera's requests for those layers. This unbinds the framebuffer.
    void Capture(const Camera& camera, LayerMask layers, GLuint depthTexture);

    /// Completes the transfers that have arrived, and fails the requests that no view has served.
    void EndFrame();

private:
    struct Job {
        Handle<const Camera> camera;
        LayerMask layers = 0;
        std::shared_ptr<DepthReadback> readback;
        GlBuffer pixels;
        /// Set once the transfer has started.
        std::unique_ptr<std::remove_pointer_t<GLsync>, void (*)(GLsync)> arrival{nullptr, nullptr};
        int framesWaited = 0;
    };

    void StartTransfer(Job& job, GLuint depthTexture);
    static void Complete(Job& job);

    Painter& m_Painter;
    TargetPool& m_Pool;
    std::list<Job> m_Jobs;
};

} // namespace Quarn
