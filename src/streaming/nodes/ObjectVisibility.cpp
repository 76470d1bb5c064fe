/*
 * Switches one reason for hiding an object on or off.
 */
#include "streaming/nodes/ObjectVisibility.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

void ObjectVisibility::SetHidden(SceneObject& object, HiddenBy reason, bool hidden) {
    // An active object has no reason left to clear.
    if (!hidden && object.IsActiveSelf())
        return;
    object.SetSwitchedOffBy(static_cast<std::uint8_t>(reason), hidden);
}

} // namespace Quarn
