#pragma once

#include "core/Handle.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/gl/GlObject.h"
#include "engine/widgets/draw/GlyphAtlas.h"
#include "engine/widgets/draw/WidgetMesh.h"

namespace Quarn {

class Canvas;
class Scene;
class WidgetSystem;

/// Paints the canvases once a frame, after their layout, and draws them when the scene's renderer asks for its
/// overlays. A canvas whose triangles came out as they were keeps its vertex buffer, and the scene's `DrawPacing` hears
/// of any that changed. It touches OpenGL only while drawing.
class WidgetRenderer {
public:
    WidgetRenderer(Scene& scene, WidgetSystem& widgets);

    /// A world overlay costs the renderer some work even if it draws nothing, so it is asked for only when needed.
    void BeginFrame();
    int DrawCalls() const { return m_DrawCalls; }

private:
    /// A root canvas as it was painted last, and its vertices on the graphics processor.
    struct Painted {
        Handle<Canvas> canvas;
        WidgetMesh mesh;
        bool isUploaded = false;
        /// Whether the buffers below were made.
        bool hasBuffers = false;
        GlVertexArray vertexArray;
        GlBuffer vertices;
    };

    void DrawScreenCanvases(const OverlayContext& context);
    void DrawWorldCanvases(const OverlayContext& context);
    /// Whether any canvas came out otherwise than before.
    bool PaintAll(const std::vector<Canvas*>& roots);
    void PaintIfDrawnSince();
    /// Whether a picture on it covers the whole screen, opaque, so that the scene behind cannot show.
    bool Paint(const Canvas& canvas, float pixelsPerPoint, WidgetMesh& mesh);
    void Draw(GlDevice& device, Painted& painted, const Mat4& pixelsToClip);
    void UploadVertices(Painted& painted);
    void UploadGlyphs();
    void Apply(GlDevice& device, const WidgetDrawState& state, const Mat4& pixelsToClip);

    Scene& m_Scene;
    WidgetSystem& m_Widgets;
    GlyphAtlas m_Atlas;
    std::vector<Painted> m_Painted;
    /// Those of canvases that went, until OpenGL can be touched.
    std::vector<Painted> m_Retired;
    /// Whether the canvases were painted in this frame's step, and not drawn on the screen since.
    bool m_IsPainted = false;
    std::optional<GlTexture> m_Glyphs;
    int m_DrawCalls = 0;
    Subscription m_ScreenOverlay;
    Subscription m_WorldOverlay;
    Subscription m_FrameEnd;
};

} // namespace Quarn
