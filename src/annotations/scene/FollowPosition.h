#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace Quarn {

/// Keeps its object at another object's world position plus a fixed offset.
class FollowPosition final : public Component {
public:
    explicit FollowPosition(SceneObject* followed, Vec3 offset = Vec3(0));

    Vec3 offset;

private:
    void OnLateUpdate() override;

    Handle<SceneObject> m_Followed;
};

} // namespace Quarn
