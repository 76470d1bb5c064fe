#include "streaming/nodes/ObjectVisibility.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

void ObjectVisibility::SetHidden(SceneObject& object, HiddenBy reason, bool hidden) {
    if (!hidden && object.IsActiveSelf())
        return;
    std::uint8_t& reasons = object.FindOrAdd<ObjectVisibility>().m_Reasons;
    const auto bit = static_cast<std::uint8_t>(reason);
    reasons = static_cast<std::uint8_t>(hidden ? reasons | bit : reasons & ~bit);
    object.SetActive(reasons == 0);
}

} // namespace Quarn
