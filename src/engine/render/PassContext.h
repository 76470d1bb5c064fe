#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Layers.h"

#include <optional>

namespace Quarn {

class Camera;
class MeshVisual;
class Painter;
class TargetPool;

/// What a custom pass can do for one camera or eye. Every call draws at once, with the material's values as they are
/// then. Targets have no depth buffer, so nothing drawn here is hidden by the scene.
class PassContext {
public:
    PassContext(const Camera& camera, RenderTargetPtr target, Painter& painter, TargetPool& pool);

    const Camera& GetCamera() const { return m_Camera; }
    /// The camera's picture so far.
    const RenderTargetPtr& Target() const { return m_Target; }
    /// A target of the same size and undefined content, which returns to a pool when the pointer is dropped.
    RenderTargetPtr TemporaryTarget();

    void Clear(const RenderTargetPtr& target, Color color = k_Transparent);
    /// Draws one sub-mesh of a visual, or all, with another material. A visual that is not live, or on a layer that the
    /// camera does not show, draws nothing.
    void DrawVisual(const RenderTargetPtr& target, const MeshVisual& visual, const Material& material, int pass = 0,
                    std::optional<std::size_t> subMesh = {});
    /// Draws all that the camera sees on some layers with another material.
    void DrawLayers(const RenderTargetPtr& target, LayerMask layers, const Material& material, int pass = 0);
    /// Covers `target` with a pass whose shader includes "include/fullscreen.glsl" and reads `source` as "_MainTex".
    void Blit(const TexturePtr& source, const RenderTargetPtr& target, const Material& material, int pass = 0);

private:
    const Camera& m_Camera;
    RenderTargetPtr m_Target;
    Painter& m_Painter;
    TargetPool& m_Pool;
};

} // namespace Quarn
