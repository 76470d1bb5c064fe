#pragma once

#include "engine/render/frame/DrawList.h"
#include "engine/render/frame/MaterialBinding.h"
#include "engine/render/frame/ViewUniforms.h"

namespace Quarn {

class RenderScene;

/// Issues the draw calls of the current view into the bound framebuffer.
class Painter {
public:
    struct Options {
        /// Replaces the items' own materials.
        const Material* material = nullptr;
        int pass = 0;
        /// Draws the depth of both sides of every triangle.
        bool forShadows = false;
    };

    Painter(GlDevice& device, RenderScene& scene, const RenderSettings& settings, FrameStatistics& statistics);

    GlDevice& Device() const { return m_Device; }

    /// Completes `uniforms`, which bring the lighting, from the view. `defines` select the matching shader variants.
    void SetView(const View& view, ViewUniforms uniforms = {}, std::string defines = {});
    const View& GetView() const { return m_View; }
    DrawList Collect(const View& view, DrawList::Culling culling = DrawList::Culling::On) const;

    void DrawItems(const DrawList& list, std::span<const DrawItem> items, const Options& options);
    void DrawMesh(const MeshPtr& mesh, std::size_t subMesh, const Mat4& toWorld, const Material& material, int pass);
    void DrawFullscreen(const Material& material, int pass = 0);
    /// With the program and state that are current.
    void DrawFullscreenTriangle();

private:
    MaterialBinding Bind(const Material& material, const Options& options, bool isInstanced) const;

    GlDevice& m_Device;
    RenderScene& m_Scene;
    const RenderSettings& m_Settings;
    FrameStatistics& m_Statistics;
    View m_View;
    std::string m_ViewDefines;
    GlBuffer m_Uniforms;
};

} // namespace Quarn
