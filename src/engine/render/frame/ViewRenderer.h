#pragma once

#include "engine/render/frame/DepthReader.h"
#include "engine/render/frame/SceneBuffers.h"
#include "engine/render/frame/SunShadows.h"
#include "engine/render/frame/TargetPool.h"

namespace Quarn {

class Scene;
struct RenderHooks;

/// Makes the picture of one view: shadows, opaque geometry, backdrop, transparent geometry, anti-aliasing, custom
/// passes and world overlays.
class ViewRenderer {
public:
    /// What a picture is made with besides the scene.
    struct Extras {
        bool hooks = false;
        bool depthRequests = false;
        SunShadows::Viewer shadows = SunShadows::Viewer::Frame;
    };

    ViewRenderer(Scene& scene, GlDevice& device, FrameStatistics& statistics);

    /// The picture stays valid until the next one is made.
    RenderTargetPtr Draw(const Camera& camera, const View& view, Extras extras);
    /// Lets go of the buffers that the drawn frame did not use.
    void EndFrame();
    /// Stands in for a frame that is not drawn: depth requests end, and everything kept stays.
    void SkipFrame();

    DepthReader& Depth() { return m_Depth; }
    std::size_t GraphicsBytes() const;

private:
    struct BufferSet {
        SceneBuffers buffers;
        FrameUse use;
    };

    SceneBuffers& BuffersFor(IVec2 size);
    void SetUpLighting(const View& view, SunShadows::Viewer viewer);
    void DrawOpaque(const Camera& camera, DrawList& list, SceneBuffers& buffers, bool servesDepth);
    void DrawBackdrop(const Camera& camera);
    void RunHooks(const Camera& camera, const View& view, SceneBuffers& buffers);

    RenderScene& m_Scene;
    const RenderSettings& m_Settings;
    RenderHooks& m_Hooks;
    Painter m_Painter;
    TargetPool m_Pool;
    SunShadows m_Shadows;
    DepthReader m_Depth;
    std::list<BufferSet> m_BufferSets;
};

} // namespace Quarn
