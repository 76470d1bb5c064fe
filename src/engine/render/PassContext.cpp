/*
 * Carries out the drawing that a custom pass asks for by handing it to a shared painter, its
 * device and a pool of targets. Each drawing call binds its own target first, so calls may switch
 * targets in any order. The camera, painter and pool are held by reference and must outlive this
 * object.
 */
#include "engine/render/PassContext.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/frame/Painter.h"
#include "engine/render/frame/TargetPool.h"
#include "engine/scene/SceneObject.h"

namespace Quarn {

PassContext::PassContext(const Camera& camera, RenderTargetPtr target, Painter& painter, TargetPool& pool)
    : m_Camera(camera), m_Target(std::move(target)), m_Painter(painter), m_Pool(pool) {}

RenderTargetPtr PassContext::TemporaryTarget() {
    return m_Pool.Take({m_Target->Width(), m_Target->Height()});
}

void PassContext::Clear(const RenderTargetPtr& target, Color color) {
    m_Painter.Device().BindTarget(target);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void PassContext::DrawVisual(const RenderTargetPtr& target, const MeshVisual& visual, const Material& material,
                             int pass, std::optional<std::size_t> subMesh) {
    if (!visual.IsLive() || !visual.GetMesh() || (m_Camera.layers & MaskOf(visual.Owner().GetLayer())) == 0)
        return;
    m_Painter.Device().BindTarget(target);
    for (std::size_t index = 0; index < visual.GetMesh()->SubMeshCount(); ++index) {
        // With no sub-mesh given, the fallback is the index itself, so all match; given 2, only
        // index 2 does, and a number past the end draws nothing.
        if (subMesh.value_or(index) == index)
            m_Painter.DrawMesh(visual.GetMesh(), index, visual.Owner().LocalToWorld(), material, pass);
    }
}

void PassContext::DrawLayers(const RenderTargetPtr& target, LayerMask layers, const Material& material, int pass) {
    View view = m_Painter.GetView();
    // Narrows a copy of the painter's view: a layer already masked out there stays out even if the
    // caller names it.
    view.layers &= layers;
    const DrawList list = m_Painter.Collect(view);
    m_Painter.Device().BindTarget(target);
    m_Painter.DrawItems(list, list.items, {.material = &material, .pass = pass});
}

void PassContext::Blit(const TexturePtr& source, const RenderTargetPtr& target, const Material& material, int pass) {
    Material withSource = material;
    withSource.SetTexture("_MainTex", source);
    m_Painter.Device().BindTarget(target);
    m_Painter.DrawFullscreen(withSource, pass);
}

} // namespace Quarn
