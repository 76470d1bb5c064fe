/*
 * Helpers shared by the touch controls: pointer mapping that falls back to the origin when the
 * result is not finite, a smooth ramp, and pointer subscriptions in one call.
 */
#include "touch_ui/controls/Utilities.h"

#include "engine/widgets/Widget.h"

#include <algorithm>

namespace Quarn {

Vec2 Utilities::LocalPosition(const PointerEvent& event, const Widget& rect) {
    const Vec2 local = rect.ScreenToLocal(event.position);
    return std::isfinite(local.x) && std::isfinite(local.y) ? local : Vec2(0.0f);
}

// With a above b the ramp falls instead: a = 10, b = 5, x = 6 gives t = 0.8 and a result of 0.896.
// The two must differ, since their difference is the divisor.
float Utilities::Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Subscription EventTriggerUtility::CreateEventTrigger(SceneObject& object,
                                                     std::function<void(const PointerEvent&)> callback,
                                                     PointerAction kind) {
    return object.FindOrAdd<Widget>().On(kind).Subscribe(std::move(callback));
}

} // namespace Quarn
