#include "navigation/camera/FollowObjectCamera.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/SceneObject.h"
#include "navigation/camera/FreeFlyCamera.h"

namespace Quarn {

FollowObjectCamera::FollowObjectCamera()
    : m_Camera(Owner().Get<FreeFlyCamera>()),
      m_StateChanged(
          UIStateManager::stateChanged.Subscribe([this](const UIStateData& state) { OnStateChanged(state); })) {}

void FollowObjectCamera::OnStateChanged(const UIStateData& state) {
    const FollowUserTool& tool = state.toolState.followUserTool;
    m_ObjectToFollow = tool.userObject;
    // While the store names a user whose avatar is gone, it has yet to be told.
    m_IsFollowing = m_ObjectToFollow || (m_IsFollowing && !tool.userId.empty());
}

void FollowObjectCamera::OnLateUpdate() {
    if (m_ObjectToFollow)
        m_Camera->TransformTo(*m_ObjectToFollow);
    else if (std::exchange(m_IsFollowing, false))
        Dispatcher::Dispatch(ActionTypes::FollowUser);
}

} // namespace Quarn
