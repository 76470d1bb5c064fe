#pragma once

#include "engine/scene/Component.h"

namespace Quarn {

class FreeFlyCamera;
struct UIStateData;

/// Keeps the rig beside it on the avatar of the user being followed, and ends the following when the avatar goes.
class FollowObjectCamera final : public Component {
public:
    FollowObjectCamera();

private:
    void OnStateChanged(const UIStateData& state);
    void OnLateUpdate() override;

    Handle<FreeFlyCamera> m_Camera;
    Handle<SceneObject> m_ObjectToFollow;
    bool m_IsFollowing = false;
    Subscription m_StateChanged;
};

} // namespace Quarn
