#pragma once

#include "engine/physics/RayHit.h"

#include <optional>

namespace Quarn {
class Scene;
struct TouchState;
} // namespace Quarn

/// Gestures are measured in inches, so that they feel the same on every screen.
namespace Quarn::GestureTouchesUtility {

float PixelsToInches(Scene& scene, float pixels);
float InchesToPixels(Scene& scene, float inches);
/// A finger this close to an edge is more likely holding the device than pointing.
bool IsTouchOffScreenEdge(Scene& scene, const TouchState& touch);
/// The first collider that the main camera sees at a screen point.
std::optional<RayHit> RaycastFromCamera(Scene& scene, const Vec2& screenPosition);

} // namespace Quarn::GestureTouchesUtility
