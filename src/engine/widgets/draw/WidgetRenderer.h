#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/gl/GlObject.h"
#include "engine/widgets/draw/GlyphAtlas.h"
#include "engine/widgets/draw/WidgetMesh.h"

namespace Quarn {

class Canvas;
class Scene;
class WidgetSystem;

/// Draws the canvases when the scene's renderer asks for its overlays. It touches OpenGL only then.
class WidgetRenderer {
public:
    WidgetRenderer(Scene& scene, WidgetSystem& widgets);

    /// A world overlay costs the renderer some work even if it draws nothing, so it is asked for only when needed.
    void BeginFrame();
    int DrawCalls() const { return m_DrawCalls; }

private:
    void DrawScreenCanvases(const OverlayContext& context);
    void DrawWorldCanvases(const OverlayContext& context);
    void Paint(const Canvas& canvas, float pixelsPerPoint);
    void Draw(GlDevice& device, const Mat4& pixelsToClip);
    void UploadVertices();
    void UploadGlyphs();
    void Apply(GlDevice& device, const WidgetDrawState& state, const Mat4& pixelsToClip);

    Scene& m_Scene;
    WidgetSystem& m_Widgets;
    GlyphAtlas m_Atlas;
    WidgetMesh m_Mesh;
    GlVertexArray m_VertexArray;
    GlBuffer m_Vertices;
    std::optional<GlTexture> m_Glyphs;
    int m_DrawCalls = 0;
    Subscription m_ScreenOverlay;
    Subscription m_WorldOverlay;
};

} // namespace Quarn
