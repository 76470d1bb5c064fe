#include "engine/widgets/draw/WidgetRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/MaterialBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Visual.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/WidgetWalk.h"
#include "engine/widgets/draw/WidgetPainter.h"

#include <glm/ext/matrix_transform.hpp>

namespace Quarn {
namespace {

/// How finely a canvas in the world is painted: a little above what a headset resolves at arm's length.
constexpr float k_WorldPixelsPerUnit = 1.5f;

bool StandsInWorld(const Canvas* canvas) {
    return canvas->Space() == CanvasSpace::World;
}

std::string DefinesFor(const WidgetDrawState& state) {
    if (state.shading == WidgetShading::Shapes)
        return "#define SHAPED\n#define GLYPHS\n";
    if (state.shading != WidgetShading::Textured)
        return {};
    const bool decoded = state.texture->Options().colorSpace == ColorSpace::Srgb;
    return std::string("#define SHAPED\n#define TEXTURED\n") + (decoded ? "#define FROM_LINEAR\n" : "");
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void DescribeAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(WidgetVertex), reinterpret_cast<void*>(offset));
}

} // namespace

WidgetRenderer::WidgetRenderer(Scene& scene, WidgetSystem& widgets)
    : m_Scene(scene),
      m_Widgets(widgets),
      m_ScreenOverlay(scene.System<RenderHooks>().screenOverlay.Subscribe(
          [this](const OverlayContext& context) { DrawScreenCanvases(context); })) {}

void WidgetRenderer::BeginFrame() {
    m_DrawCalls = 0;
    if (std::ranges::none_of(m_Widgets.RootCanvases(), StandsInWorld)) {
        m_WorldOverlay.Reset();
    } else if (!m_WorldOverlay) {
        m_WorldOverlay = m_Scene.System<RenderHooks>().worldOverlay.Subscribe(
            [this](const OverlayContext& context) { DrawWorldCanvases(context); });
    }
}

void WidgetRenderer::DrawScreenCanvases(const OverlayContext& context) {
    const Mat4 fromCorner = glm::translate(k_IdentityMatrix, {-1.0f, -1.0f, 0.0f});
    const Mat4 pixelsToClip = glm::scale(fromCorner, {2.0f / Vec2(context.size), 1.0f});
    for (const Canvas* canvas : m_Widgets.RootCanvases()) {
        if (!StandsInWorld(canvas)) {
            Paint(*canvas, 1.0f);
            Draw(context.device, pixelsToClip);
        }
    }
}

void WidgetRenderer::DrawWorldCanvases(const OverlayContext& context) {
    std::vector<Canvas*> canvases = m_Widgets.RootCanvases();
    std::erase_if(canvases, [&](const Canvas* canvas) {
        return !StandsInWorld(canvas) || (context.camera->layers & MaskOf(canvas->Owner().GetLayer())) == 0;
    });
    const Vec3 eye = context.camera->Owner().Position();
    std::ranges::stable_sort(canvases, {}, [&](const Canvas* canvas) {
        return std::pair(canvas->Order(), -glm::distance(eye, canvas->Owner().Position()));
    });

    for (const Canvas* canvas : canvases) {
        const Vec3 corner(canvas->GetWidget().LocalRect().min, 0.0f);
        const Mat4 unitsToClip = glm::translate(context.viewProjection * canvas->Owner().LocalToWorld(), corner);
        Paint(*canvas, k_WorldPixelsPerUnit);
        Draw(context.device, glm::scale(unitsToClip, Vec3(1.0f / k_WorldPixelsPerUnit)));
    }
}

void WidgetRenderer::Paint(const Canvas& canvas, float pixelsPerPoint) {
    const PlaneTransform toPixels = PlaneTransform::Scaling(pixelsPerPoint);
    const auto paintAll = [&] {
        m_Mesh.vertices.clear();
        m_Mesh.batches.clear();
        WidgetPainter painter(m_Mesh, m_Widgets.Fonts(), m_Atlas);
        VisitShownWidgets(canvas, [&](Widget& widget, const WidgetContext& context) {
            Visual* visual = widget.parts.visual.Get();
            if (!visual || !visual->IsEnabled() || context.alpha <= 0.0f)
                return;
            const bool depthTested = StandsInWorld(&canvas) && visual->DepthTest().value_or(canvas.IsDepthTested());
            painter.Begin(toPixels * context.toScreen, toPixels.Bound(context.clip), context.alpha, depthTested);
            visual->Paint(painter);
        });
    };

    const unsigned generation = m_Atlas.Generation();
    paintAll();
    // The atlas filled up on the way, and dropped the glyphs that had been painted until then.
    if (m_Atlas.Generation() != generation)
        paintAll();
}

void WidgetRenderer::Draw(GlDevice& device, const Mat4& pixelsToClip) {
    if (m_Mesh.batches.empty())
        return;
    UploadGlyphs();
    UploadVertices();
    for (const WidgetBatch& batch : m_Mesh.batches) {
        Apply(device, batch.state, pixelsToClip);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++m_DrawCalls;
    }
}

void WidgetRenderer::UploadVertices() {
    glBindVertexArray(m_VertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(m_Mesh.vertices).size_bytes()),
                 m_Mesh.vertices.data(), GL_STREAM_DRAW);
    DescribeAttribute(0, 2, offsetof(WidgetVertex, position));
    DescribeAttribute(1, 2, offsetof(WidgetVertex, uv));
    DescribeAttribute(2, 4, offsetof(WidgetVertex, color));
    DescribeAttribute(3, 4, offsetof(WidgetVertex, box));
    DescribeAttribute(4, 3, offsetof(WidgetVertex, edge));
}

void WidgetRenderer::UploadGlyphs() {
    constexpr int k_Side = GlyphAtlas::k_Side;
    // A new context, after the driver lost the old one, has none of the atlas.
    const bool isNew = !m_Glyphs || !m_Glyphs->IsMade();
    if (isNew) {
        glBindTexture(GL_TEXTURE_2D, m_Glyphs.emplace().Name());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, k_Side, k_Side);
        SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    }
    const GlyphAtlas::Rows changed = m_Atlas.TakeChangedRows();
    if (const GlyphAtlas::Rows rows = isNew ? GlyphAtlas::Rows{0, k_Side} : changed; rows.count > 0) {
        glBindTexture(GL_TEXTURE_2D, m_Glyphs->Name());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, k_Side, rows.count, GL_RED, GL_UNSIGNED_BYTE,
                        m_Atlas.Texels().data() + std::ptrdiff_t{rows.first} * k_Side);
    }
}

void WidgetRenderer::Apply(GlDevice& device, const WidgetDrawState& state, const Mat4& pixelsToClip) {
    const GlProgram* program = nullptr;
    if (state.material) {
        const MaterialBinding binding(device, *state.material, m_Scene.System<RenderSettings>().globals, {});
        binding.Apply();
        program = &binding.Program();
    } else {
        program = &device.Program("widget.glsl", DefinesFor(state));
        program->Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state.texture ? device.TextureName(state.texture) : m_Glyphs->Name());
    }
    glUniformMatrix4fv(program->Location("u_PixelsToClip"), 1, GL_FALSE, &pixelsToClip[0].x);
    Switch(GL_BLEND, state.shading != WidgetShading::Opaque);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.depthTested);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

} // namespace Quarn
