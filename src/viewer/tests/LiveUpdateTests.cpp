#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(LiveUpdates, AProjectFollowsItsServerAgainAfterTheServerWasAway) {
    ViewerSession session;
    TestProject& tower = session.services.AddProject({.id = "tower", .name = "Tower"});
    tower.PutBox("structure", "wall").PutBox("structure", "floor", Vec3(2, 0, 0)).Publish();
    session.Start();
    session.OpenProject("Tower", 2);
    session.User().Click("Sync");
    ASSERT_TRUE(session.StepUntil([&] { return session.Store().stateData().syncEnabled; }));
    tower.PutBox("structure", "roof", Vec3(4, 0, 0)).Publish();
    ASSERT_TRUE(session.StepUntil([&] { return session.SceneObjectCount() == 3; }));

    // A blip of the network: the update stream fails, and the project is told so.
    session.services.syncServer.Stop();
    ASSERT_TRUE(session.StepUntil([&] {
        return session.User().ShowsText("Disconnected: Tower will catch up with its server when it is back.");
    }));
    tower.PutBox("structure", "door", Vec3(6, 0, 0)).Publish();

    // Back, the stream is reopened, and what was published meanwhile comes in.
    session.services.syncServer.Start();
    EXPECT_TRUE(session.StepUntil([&] { return session.SceneObjectCount() == 4; }))
        << session.SceneObjectCount() << " scene objects";
    tower.PutBox("structure", "stair", Vec3(8, 0, 0)).Publish();
    EXPECT_TRUE(session.StepUntil([&] { return session.SceneObjectCount() == 5; }))
        << session.SceneObjectCount() << " scene objects";
}

} // namespace
} // namespace Quarn
