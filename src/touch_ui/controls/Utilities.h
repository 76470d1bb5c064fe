#pragma once

#include "core/Math.h"
#include "core/Subscription.h"
#include "engine/widgets/PointerEvent.h"

#include <functional>

namespace Quarn {

class SceneObject;
class Widget;

namespace Utilities {

/// The pointer's position in the widget's own coordinates.
Vec2 LocalPosition(const PointerEvent& event, const Widget& rect);
/// 0 up to a, 1 from b, and a smooth S between.
float Smoothstep(float a, float b, float x);

} // namespace Utilities

namespace EventTriggerUtility {

/// Calls `callback` for every such event of the object's widget, which it is given if it has none, while the token
/// lives. Every call adds a listener.
[[nodiscard]] Subscription CreateEventTrigger(SceneObject& object, std::function<void(const PointerEvent&)> callback,
                                              PointerAction kind);

} // namespace EventTriggerUtility
} // namespace Quarn
