/*
 * Moves its owner to the followed object's world position plus the offset; without a live one the
 * owner stays where it is.
 */
#include "annotations/scene/FollowPosition.h"

#include "engine/scene/SceneObject.h"

namespace Quarn {

FollowPosition::FollowPosition(SceneObject* followed, Vec3 offset) : offset(offset) {
    if (followed)
        m_Followed = *followed;
}

void FollowPosition::OnLateUpdate() {
    if (const SceneObject* followed = m_Followed.Get())
        Owner().SetPosition(followed->Position() + offset);
}

} // namespace Quarn
