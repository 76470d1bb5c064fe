#pragma once

#include "core/Event.h"
#include "core/Math.h"

namespace Quarn {

class Camera;
class GlDevice;
class PassContext;

/// For code inside the engine that draws with OpenGL itself. The framebuffer to draw on is bound, holds display values
/// and has its viewport set. The overlay sets all other state that it needs, and need not restore any.
struct OverlayContext {
    GlDevice& device;
    IVec2 size;
    /// The rest is for world overlays only.
    const Camera* camera = nullptr;
    Mat4 viewProjection{1};
};

/// Where others join in drawing a frame, in this order: `scene.System<RenderHooks>()`.
struct RenderHooks {
    /// For each camera or eye, after its scene: the place for custom passes.
    Event<PassContext&> afterScene;
    /// For each camera or eye, with the scene's depth buffer attached.
    Event<OverlayContext> worldOverlay;
    /// Once, on the screen at full resolution, with or without a camera.
    Event<OverlayContext> screenOverlay;
};

} // namespace Quarn
