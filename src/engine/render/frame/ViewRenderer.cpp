/*
 * Turns a camera and a view into a finished picture. Draw first settles lighting and shadows,
 * which fixes the uniforms and shader defines the painter works with, then fills a buffer set
 * matching the view's size and resolves it before custom passes run. Buffer sets, pool targets and
 * shadow maps outlive a frame, so a drawn frame has to close with EndFrame and an omitted one with
 * SkipFrame.
 */
#include "engine/render/frame/ViewRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PassContext.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/Lighting.h"
#include "engine/scene/Scene.h"
#include "platform/Log.h"

#include <algorithm>

namespace Quarn {
namespace {

std::string Define(std::string_view name, int value) {
    return "#define " + std::string(name) + " " + std::to_string(value) + "\n";
}

} // namespace

// m_Shadows and m_Depth are handed m_Painter and m_Pool, so the header must declare those two
// first.
ViewRenderer::ViewRenderer(Scene& scene, GlDevice& device, FrameStatistics& statistics)
    : m_Scene(scene.System<RenderScene>()),
      m_Settings(scene.System<RenderSettings>()),
      m_Hooks(scene.System<RenderHooks>()),
      m_Painter(device, m_Scene, m_Settings, statistics),
      m_Shadows(m_Painter, statistics),
      m_Depth(m_Painter, m_Pool) {}

RenderTargetPtr ViewRenderer::Draw(const Camera& camera, const View& view, Extras extras) {
    m_Scene.Sync();
    m_Painter.Device().ResetState();
    SetUpLighting(view, extras.shadows);

    SceneBuffers& buffers = BuffersFor(view.size);
    buffers.BindForScene();
    const Color& color = camera.backdropColor;
    // glClear obeys the depth mask, so depth would keep its old values if earlier drawing had left
    // writes off.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    DrawList list = m_Painter.Collect(view);
    DrawOpaque(camera, list, buffers, extras.depthRequests);
    if (m_Settings.Quality().shadesCreases && !list.Opaque().empty())
        buffers.ShadeCreases(m_Painter);
    DrawBackdrop(camera);
    m_Painter.DrawItems(list, list.Transparent(), {});
    buffers.ResolveColor(m_Painter);

    if (extras.hooks)
        RunHooks(camera, view, buffers);
    return buffers.Picture();
}

SceneBuffers& ViewRenderer::BuffersFor(IVec2 size) {
    const AntiAliasing antiAliasing = m_Settings.Quality().antiAliasing;
    // Views of equal size and anti-aliasing share the first set that suits, which is why a later
    // Draw can overwrite an earlier picture. A changed size adds a set, and the old one waits for
    // EndFrame.
    for (BufferSet& set : m_BufferSets) {
        if (set.buffers.Suits(size, antiAliasing)) {
            set.use.Use();
            return set.buffers;
        }
    }
    return m_BufferSets.emplace_back(BufferSet{{m_Painter.Device(), size, antiAliasing}}).buffers;
}

void ViewRenderer::SetUpLighting(const View& view, SunShadows::Viewer viewer) {
    const QualityLevel& quality = m_Settings.Quality();
    const Light* sun = FindSun(m_Scene.lights);
    ViewUniforms uniforms;
    SetDaylight(uniforms, sun, m_Settings.sky);

    // The defines pick the shader variant: highlights, three local lights and hard shadows give
    // HIGHLIGHTS 1, LOCAL_LIGHTS 3 and SHADOW_TAPS 1, each on its own line. A feature that is off
    // is left undefined rather than set to 0.
    std::string defines = quality.highlights ? Define("HIGHLIGHTS", 1) : "";
    if (const int lights = SetLocalLights(uniforms, m_Scene.lights, sun, view, quality.maxLocalLights); lights > 0)
        defines += Define("LOCAL_LIGHTS", lights);
    const bool wantsShadows = quality.HasShadows() && sun && sun->shadows != LightShadows::None;
    if (wantsShadows && m_Shadows.Prepare(view, Vec3(uniforms.sunDirection), quality, uniforms, viewer))
        defines += Define("SHADOW_TAPS", sun->shadows == LightShadows::Soft ? quality.shadowTaps : 1);
    // Comes last because Prepare fills in shadow uniforms and may leave the painter on another
    // view.
    m_Painter.SetView(view, uniforms, std::move(defines));
}

void ViewRenderer::DrawOpaque(const Camera& camera, DrawList& list, SceneBuffers& buffers, bool servesDepth) {
    std::span<DrawItem> items = list.Opaque();
    if (const auto layers = servesDepth ? m_Depth.WantedLayers(camera) : std::nullopt) {
        // The wanted layers are drawn first and alone, so the captured depth holds nothing of the
        // others. The partition is stable, keeping the list's order inside both groups.
        const auto others = std::stable_partition(items.begin(), items.end(), [&](const DrawItem& item) {
            return (*layers & MaskOf(item.slice->layer)) != 0;
        });
        m_Painter.DrawItems(list, {items.begin(), others}, {});
        m_Depth.Capture(camera, *layers, buffers.ResolveDepth());
        // Resolving and capturing depth may leave another framebuffer bound, and the remaining
        // items belong in the scene's.
        buffers.BindForScene();
        items = {others, items.end()};
    }
    m_Painter.DrawItems(list, items, {});
}

void ViewRenderer::DrawBackdrop(const Camera& camera) {
    if (camera.backdrop == Backdrop::Sky) {
        m_Painter.DrawFullscreen(Material(Shader::Find("Engine/Sky")));
    } else if (camera.backdrop == Backdrop::Image && camera.backdropImage) {
        Material copy(Shader::Find("Engine/Copy"));
        copy.SetTexture("_MainTex", camera.backdropImage);
        // GlDevice stores sRGB images in an sRGB format, so sampling them yields linear values.
        copy.SetKeyword("FROM_LINEAR", camera.backdropImage->Options().colorSpace == ColorSpace::Srgb);
        m_Painter.DrawFullscreen(copy);
    }
}

void ViewRenderer::RunHooks(const Camera& camera, const View& view, SceneBuffers& buffers) {
    PassContext passes(camera, buffers.Picture(), m_Painter, m_Pool);
    Log::Guarded([&] { m_Hooks.afterScene.Raise(passes); });

    if (m_Hooks.worldOverlay.HandlerCount() > 0) {
        buffers.BindForOverlay();
        Log::Guarded([&] { m_Hooks.worldOverlay.Raise({m_Painter.Device(), view.size, &camera, view.ToClip()}); });
        m_Painter.Device().ResetState();
    }
}

void ViewRenderer::EndFrame() {
    m_Depth.EndFrame();
    m_Shadows.EndFrame();
    m_Pool.EndFrame();
    EraseUnused(m_BufferSets, &BufferSet::use);
}

void ViewRenderer::SkipFrame() {
    m_Depth.EndFrame();
}

std::size_t ViewRenderer::GraphicsBytes() const {
    // Pool targets are absent here, since their textures count among the copies that
    // GlDevice::Bytes adds up.
    std::size_t bytes = m_Shadows.GraphicsBytes() + m_Scene.Batches().GraphicsBytes();
    for (const BufferSet& set : m_BufferSets)
        bytes += set.buffers.GraphicsBytes();
    return bytes;
}

} // namespace Quarn
