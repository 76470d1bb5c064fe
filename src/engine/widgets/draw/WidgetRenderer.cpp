/*
 * Paints the root canvases into triangle meshes and draws these from the overlay hooks, one for
 * the screen and one for the world. `BeginFrame` paints ahead of the drawing and reports changes
 * to the pacing; a hook paints by itself only if `m_IsPainted` says that this hasn't been done.
 * Each canvas keeps its last mesh, so its buffers are filled again only when the triangles differ.
 * All calls to OpenGL happen below the hooks, in `Draw`, apart from letting go of retired buffers.
 */
#include "engine/widgets/draw/WidgetRenderer.h"

#include "engine/DrawPacing.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/MaterialBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Picture.h"
#include "engine/widgets/Visual.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/WidgetWalk.h"
#include "engine/widgets/draw/WidgetPainter.h"

#include <glm/ext/matrix_transform.hpp>

#include <cstring>

namespace Quarn {
namespace {

/// How finely a canvas in the world is painted: a little above what a headset resolves at arm's length.
constexpr float k_WorldPixelsPerUnit = 1.5f;

bool StandsInWorld(const Canvas* canvas) {
    return canvas->Space() == CanvasSpace::World;
}

// Shapes and glyphs share one program, which is what lets them share a batch. `Textured` needs a
// texture to be set. Sampling an sRGB texture yields linear values, which the shader has to be
// told.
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

// Compares bytes and not numbers, so 0 and -0 count as different. That costs an upload at worst.
bool SameTriangles(const WidgetMesh& a, const WidgetMesh& b) {
    const auto sameBatch = [](const WidgetBatch& x, const WidgetBatch& y) {
        return x.state == y.state && x.firstVertex == y.firstVertex && x.vertexCount == y.vertexCount;
    };
    // An empty mesh's vertices may have no storage at all, which memcmp must not be handed.
    return a.vertices.size() == b.vertices.size() && std::ranges::equal(a.batches, b.batches, sameBatch) &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), std::span(a.vertices).size_bytes()) == 0);
}

// Expects the vertex array and the buffer to be bound. The offset is in bytes from the buffer's
// start, though OpenGL takes it as a pointer.
void DescribeAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(WidgetVertex), reinterpret_cast<void*>(offset));
}

} // namespace

// The screen hook is held throughout, while the world hook comes and goes in `BeginFrame`.
// Clearing the flag at the end of the frame makes a later draw paint afresh.
WidgetRenderer::WidgetRenderer(Scene& scene, WidgetSystem& widgets)
    : m_Scene(scene),
      m_Widgets(widgets),
      m_ScreenOverlay(scene.System<RenderHooks>().screenOverlay.Subscribe(
          [this](const OverlayContext& context) { DrawScreenCanvases(context); })),
      m_FrameEnd(scene.On(FramePhase::End, [this] { m_IsPainted = false; })) {}

void WidgetRenderer::BeginFrame() {
    m_DrawCalls = 0;
    const std::vector<Canvas*> roots = m_Widgets.RootCanvases();
    if (PaintAll(roots))
        m_Scene.System<DrawPacing>().NoteChange();
    m_IsPainted = true;
    // The world hook is held only while some root canvas stands in the world.
    if (std::ranges::none_of(roots, StandsInWorld)) {
        m_WorldOverlay.Reset();
    } else if (!m_WorldOverlay) {
        m_WorldOverlay = m_Scene.System<RenderHooks>().worldOverlay.Subscribe(
            [this](const OverlayContext& context) { DrawWorldCanvases(context); });
    }
}

// Carries the kept mesh and buffers of each canvas over to its place in the new list, then paints
// all canvases. Returns whether the list, its order or any triangles changed.
bool WidgetRenderer::PaintAll(const std::vector<Canvas*>& roots) {
    std::vector<Painted> painted(roots.size());
    bool isChanged = roots.size() != m_Painted.size();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto kept =
            std::ranges::find_if(m_Painted, [&](const Painted& painted) { return painted.canvas.Get() == roots[i]; });
        // Canvases that trade places may cover each other differently, so a new position counts as
        // a change.
        isChanged = isChanged || kept == m_Painted.end() || kept - m_Painted.begin() != std::ptrdiff_t(i);
        if (kept != m_Painted.end()) {
            // The old entry is emptied, or the loop below would retire a canvas that is still
            // shown.
            painted[i] = std::move(*kept);
            *kept = {};
        }
        painted[i].canvas = roots[i];
    }
    // Buffers of canvases that are gone wait here until `PaintIfDrawnSince` lets them go from
    // within a draw.
    for (Painted& gone : m_Painted)
        if (gone.hasBuffers)
            m_Retired.push_back(std::move(gone));
    m_Painted = std::move(painted);

    // The atlas may fill up on the way, and drop the glyphs that had been painted until then.
    WidgetMesh mesh;
    bool coversScreen = false;
    // Starting one off makes the first pass run. If the atlas goes from generation 3 to 4 during a
    // pass, the texels of earlier canvases are stale and all are painted again; a pass that ends
    // in the generation it began with is the last.
    for (unsigned generation = m_Atlas.Generation() + 1; generation != m_Atlas.Generation();) {
        generation = m_Atlas.Generation();
        coversScreen = false;
        for (Painted& canvas : m_Painted) {
            const bool isInWorld = StandsInWorld(canvas.canvas.Get());
            // `Paint` stands on the left of the `||`, because on the right it would be skipped
            // once a canvas covers the screen.
            coversScreen = Paint(*canvas.canvas, isInWorld ? k_WorldPixelsPerUnit : 1.0f, mesh) || coversScreen;
            if (!SameTriangles(mesh, canvas.mesh)) {
                // The swap hands the old mesh's storage to the next `Paint`, which clears it
                // first.
                std::swap(mesh, canvas.mesh);
                canvas.isUploaded = false;
                isChanged = true;
            }
        }
    }
    m_Scene.System<RenderSettings>().isSceneCovered = coversScreen;
    return isChanged;
}

void WidgetRenderer::PaintIfDrawnSince() {
    // A frame drawn outside a step, as a capture is, shows the widgets as they are now.
    if (!std::exchange(m_IsPainted, true) && PaintAll(m_Widgets.RootCanvases()))
        m_Scene.System<DrawPacing>().NoteChange();
    m_Retired.clear();
}

void WidgetRenderer::DrawScreenCanvases(const OverlayContext& context) {
    PaintIfDrawnSince();
    // Maps pixels from the bottom left to the range -1 to 1. On a screen 1920 wide, x = 960
    // becomes 960 * 2 / 1920 - 1 = 0.
    const Mat4 fromCorner = glm::translate(k_IdentityMatrix, {-1.0f, -1.0f, 0.0f});
    const Mat4 pixelsToClip = glm::scale(fromCorner, {2.0f / Vec2(context.size), 1.0f});
    for (Painted& painted : m_Painted) {
        // The canvas may have gone since it was painted.
        if (painted.canvas && !StandsInWorld(painted.canvas.Get()))
            Draw(context.device, painted, pixelsToClip);
    }
    m_IsPainted = false;
}

void WidgetRenderer::DrawWorldCanvases(const OverlayContext& context) {
    PaintIfDrawnSince();
    std::vector<Painted*> canvases;
    for (Painted& painted : m_Painted) {
        const Canvas* canvas = painted.canvas.Get();
        if (canvas && StandsInWorld(canvas) && (context.camera->layers & MaskOf(canvas->Owner().GetLayer())) != 0)
            canvases.push_back(&painted);
    }
    const Vec3 eye = context.camera->Owner().Position();
    // Sorts by order first, then from far to near: distances 5 and 2 compare as -5 and -2, so the
    // farther one is drawn first. Ties keep the order of the roots.
    std::ranges::stable_sort(canvases, {}, [&](const Painted* painted) {
        return std::pair(painted->canvas->Order(), -glm::distance(eye, painted->canvas->Owner().Position()));
    });

    for (Painted* painted : canvases) {
        const Canvas& canvas = *painted->canvas;
        const Vec3 corner(canvas.GetWidget().LocalRect().min, 0.0f);
        // The mesh counts pixels from the canvas's corner, whereas the owner's matrix expects
        // units from its origin. Pixel 150 is first scaled to unit 100, then moved by the corner.
        const Mat4 unitsToClip = glm::translate(context.viewProjection * canvas.Owner().LocalToWorld(), corner);
        Draw(context.device, *painted, glm::scale(unitsToClip, Vec3(1.0f / k_WorldPixelsPerUnit)));
    }
}

// Refills `mesh` from scratch and returns whether a single opaque picture covers the whole screen.
// Canvases in the world never do.
bool WidgetRenderer::Paint(const Canvas& canvas, float pixelsPerPoint, WidgetMesh& mesh) {
    const PlaneTransform toPixels = PlaneTransform::Scaling(pixelsPerPoint);
    const Rect screen{{0.0f, 0.0f}, m_Widgets.ScreenSize()};
    bool coversScreen = false;
    mesh.vertices.clear();
    mesh.batches.clear();
    WidgetPainter painter(mesh, m_Widgets.Fonts(), m_Atlas);
    VisitShownWidgets(canvas, [&](Widget& widget, const WidgetContext& context) {
        Visual* visual = widget.parts.visual.Get();
        if (!visual || !visual->IsEnabled() || context.alpha <= 0.0f)
            return;
        if (!StandsInWorld(&canvas) && !coversScreen && context.alpha >= 1.0f) {
            const auto* picture = dynamic_cast<const Picture*>(visual);
            const Rect rect = context.toScreen.Bound(widget.LocalRect()).Intersection(context.clip);
            coversScreen = picture && picture->IsOpaqueFill() && glm::all(glm::lessThanEqual(rect.min, screen.min)) &&
                           glm::all(glm::greaterThanEqual(rect.max, screen.max));
        }
        // A visual's own choice goes before that of its canvas, and on the screen there is no
        // depth test.
        const bool depthTested = StandsInWorld(&canvas) && visual->DepthTest().value_or(canvas.IsDepthTested());
        // The clip gets the same scaling as the widget, since the painter takes it in pixels.
        painter.Begin(toPixels * context.toScreen, toPixels.Bound(context.clip), context.alpha, depthTested);
        visual->Paint(painter);
    });
    return coversScreen;
}

void WidgetRenderer::Draw(GlDevice& device, Painted& painted, const Mat4& pixelsToClip) {
    if (painted.mesh.batches.empty())
        return;
    // This has to precede `Apply`, which binds the atlas texture and counts on its being there.
    UploadGlyphs();
    UploadVertices(painted);
    for (const WidgetBatch& batch : painted.mesh.batches) {
        Apply(device, batch.state, pixelsToClip);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++m_DrawCalls;
    }
}

void WidgetRenderer::UploadVertices(Painted& painted) {
    // A new context, after the driver lost the old one, has none of the buffers.
    const bool isKept = painted.isUploaded && painted.vertexArray.IsMade() && painted.vertices.IsMade();
    painted.hasBuffers = true;
    glBindVertexArray(painted.vertexArray.Name());
    // The vertex array remembers the layout and its buffer, so binding it is enough.
    if (isKept)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, painted.vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(painted.mesh.vertices).size_bytes()),
                 painted.mesh.vertices.data(), GL_DYNAMIC_DRAW);
    // Locations and sizes have to match the inputs of the shaders, those of materials included.
    DescribeAttribute(0, 2, offsetof(WidgetVertex, position));
    DescribeAttribute(1, 2, offsetof(WidgetVertex, uv));
    DescribeAttribute(2, 4, offsetof(WidgetVertex, color));
    DescribeAttribute(3, 4, offsetof(WidgetVertex, box));
    DescribeAttribute(4, 3, offsetof(WidgetVertex, edge));
    painted.isUploaded = true;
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
    // Taken even when the whole atlas is about to be sent, or the same rows would go up again next
    // time.
    const GlyphAtlas::Rows changed = m_Atlas.TakeChangedRows();
    if (const GlyphAtlas::Rows rows = isNew ? GlyphAtlas::Rows{0, k_Side} : changed; rows.count > 0) {
        glBindTexture(GL_TEXTURE_2D, m_Glyphs->Name());
        // Rows are sent at full width, so they lie in one piece: row 10 starts at byte 10 * 2048 =
        // 20480.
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
    // Alpha is added up with a factor of one, so that the target ends up with the true coverage.
    // Half clear paint on an empty target leaves 0.5, where the colour's factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.depthTested);
    // Widgets may be hidden by the scene's depth but leave none of their own, as their order alone
    // decides what covers what.
    glDepthMask(GL_FALSE);
    // A mirrored widget's triangles wind the other way and would be culled.
    glDisable(GL_CULL_FACE);
}

} // namespace Quarn
