/*
 * Converts between pixels and inches by the screen's dpi, tests touches against the screen's edges
 * and casts rays from the main camera.
 */
#include "navigation/gestures/GestureTouchesUtility.h"

#include "engine/ScreenFacts.h"
#include "engine/input/InputValue.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace Quarn::GestureTouchesUtility {

namespace {
constexpr float k_EdgeThresholdInches = 0.1f;
}

float PixelsToInches(Scene& scene, float pixels) {
    return pixels / scene.System<ScreenFacts>().dpi;
}

float InchesToPixels(Scene& scene, float inches) {
    return inches * scene.System<ScreenFacts>().dpi;
}

bool IsTouchOffScreenEdge(Scene& scene, const TouchState& touch) {
    const Vec2 screenSize(scene.System<RenderSettings>().screenSize);
    // The smaller gap on each axis. On a screen of 1000 by 2000 at 160 dpi the margin is 16
    // pixels, so a touch at (990, 500), with gaps of 10 and 500, counts as at the edge. Positions
    // beyond the screen give negative gaps and count too.
    const Vec2 toEdges = glm::min(touch.position, screenSize - touch.position);
    return std::min(toEdges.x, toEdges.y) <= InchesToPixels(scene, k_EdgeThresholdInches);
}

// Without a main camera the answer is the same as for a ray that hits nothing.
std::optional<RayHit> RaycastFromCamera(Scene& scene, const Vec2& screenPosition) {
    const Camera* camera = Camera::Main(scene);
    return camera ? scene.System<Physics>().CastRay(camera->ScreenRay(screenPosition)) : std::nullopt;
}

} // namespace Quarn::GestureTouchesUtility
