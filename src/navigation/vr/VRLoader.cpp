/*
 * Starts loading the VR scene, announces VR with culling off, and sends on the latest navigation
 * state with VR set.
 */
#include "navigation/vr/VRLoader.h"

#include "app/state/UIStateManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace Quarn {

VRLoader::VRLoader() {
    m_Subscriptions += UIStateManager::stateChanged.Subscribe(
        [this](const UIStateData& state) { m_Navigation = state.navigationState; });
}

void VRLoader::OnStart() {
    StartRoutine(Load());
}

Routine VRLoader::Load() {
    // The load is started first but awaited last, so the actions below go out without waiting for
    // it.
    const AnyTask loading = GetScene().System<SceneLoader>().Load(ModeScenes::k_VR);
    Dispatcher::Dispatch(ActionTypes::EnableVR, true);
    Dispatcher::Dispatch(ActionTypes::SetCulling, false);
    // Works on a copy, so state announced during these dispatches cannot alter the record being
    // built.
    NavigationState navigation = m_Navigation;
    navigation.EnableAllNavigation(true);
    navigation.navigationMode = NavigationMode::VR;
    navigation.showScaleReference = false;
    Dispatcher::Dispatch(ActionTypes::SetNavigationState, navigation);
    co_await loading;
}

} // namespace Quarn
