/*
 * Opens a published cloud project by its name and checks that it becomes the active one with its
 * whole model in the scene.
 */
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Opening, AClickOnAProjectsNameStreamsItsModelIntoTheScene) {
    ViewerSession session;
    TestProject& project = session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud});
    // Four boxes, two units apart, at x = 0, 2, 4 and 6.
    for (int i = 0; i < 4; ++i)
        project.PutBox("structure", "box-" + std::to_string(i), Vec3(static_cast<float>(i) * 2, 0, 0));
    project.Publish();
    session.Start();

    session.OpenProject("Tower", 4);

    EXPECT_EQ(session.Store().projectStateData().activeProject->name(), "Tower");
    EXPECT_EQ(session.SceneObjectCount(), 4);
}

} // namespace
} // namespace Quarn
