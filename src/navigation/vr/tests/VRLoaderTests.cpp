/*
 * Loads the VR scene through a VRLoader and checks both ends of it: the scene that gets built and
 * the actions that reach the store. The store's state holds walk-mode values and is raised before
 * the loader exists, so the changes that the checks find were made by the loader.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "navigation/tests/TestStore.h"
#include "navigation/vr/VRLoader.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

using testing::ElementsAre;
using enum ActionTypes;

TEST(VRLoaderTest, LoadsTheVRSceneAndTellsTheStoreWithEveryMoveAllowed) {
    Scene scene;
    TestStore store;
    int built = 0;
    scene.System<SceneLoader>().Register(ModeScenes::k_VR, [&built](SceneObject&) { ++built; });
    store.state.navigationState.navigationMode = NavigationMode::Walk;
    store.state.navigationState.showScaleReference = true;
    store.state.navigationState.navigationModeInfos =
        std::vector<NavigationModeInfo>{{"Walking", NavigationMode::Walk}};
    store.RaiseAll();

    scene.Create("Loader").Add<VRLoader>();
    // Three frames for one load: the count of builds stays at 1 only if the later frames don't
    // load the scene again.
    for (int frame = 0; frame < 3; ++frame)
        scene.Step(0.02f);

    EXPECT_EQ(built, 1);
    EXPECT_TRUE(scene.System<SceneLoader>().IsLoaded(ModeScenes::k_VR));
    EXPECT_THAT(store.Actions(), ElementsAre(EnableVR, SetCulling, SetNavigationState));
    EXPECT_TRUE(store.Last(EnableVR)->As<bool>());
    EXPECT_FALSE(store.Last(SetCulling)->As<bool>());
    const auto& navigation = store.Last(SetNavigationState)->As<NavigationState>();
    EXPECT_EQ(navigation.navigationMode, NavigationMode::VR);
    EXPECT_FALSE(navigation.showScaleReference);
    EXPECT_TRUE(navigation.freeFlyCameraEnabled && navigation.orbitEnabled && navigation.panEnabled &&
                navigation.zoomEnabled && navigation.moveEnabled && navigation.worldOrbitEnabled &&
                navigation.teleportEnabled && navigation.gizmoEnabled);
    // The list of modes has to come through just as the store had it.
    EXPECT_EQ(navigation.navigationModeInfos, store.state.navigationState.navigationModeInfos);
}

} // namespace
} // namespace Quarn
