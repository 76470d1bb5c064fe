/*
 * Opens projects with the experimental actor system switched on, and judges the result by the
 * objects built under the stage's model root and by the active project in the store. One test
 * moves between two projects, the other blocks a folder on disk first. Both switch the setting on
 * before the session starts.
 */
#include "app/state/UIStateManager.h"
#include "engine/scene/SceneObject.h"
#include "streaming/import/SyncObjectBinding.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Quarn {
namespace {

TEST(ActorPath, OpensClosesAndReopensProjectsWhenSwitchedOnInTheSettings) {
    ViewerSession session;
    // The different numbers of boxes let a count tell the projects apart: 3 objects mean Tower, 2
    // mean Annex.
    for (const auto& [id, boxes] : {std::pair{"Tower", 3}, std::pair{"Annex", 2}}) {
        TestProject& project = session.services.AddProject({.id = id, .name = id});
        // The boxes stand 2 apart along x, so Tower's are at 0, 2 and 4.
        for (int i = 0; i < boxes; ++i)
            project.PutBox("structure", "box-" + std::to_string(i), Vec3(static_cast<float>(i) * 2, 0, 0));
        project.Publish();
    }
    session.platform.settings.enableExperimentalActorSystem = true;
    session.Start();
    SceneObject& model = *session.GetViewer().GetStage().modelRoot;
    // Counts afresh at each call, from the one model root that stays in use across all the
    // projects.
    const auto built = [&] { return static_cast<int>(model.FindAllInChildren<SyncObjectBinding>().size()); };

    session.OpenProject("Tower", 3);
    EXPECT_EQ(built(), 3);

    // Opening another closes the first: its model leaves the scene.
    session.User().Click("Projects");
    session.Step(2);
    session.User().ClickText("Annex");
    ASSERT_TRUE(session.StepUntil([&] { return built() == 2; })) << built() << " objects in the scene";
    // The count could pass through 2 while objects still come and go, so it must also hold after
    // ten more steps.
    session.Step(10);
    EXPECT_EQ(built(), 2);

    session.User().Click("Projects");
    session.Step(2);
    session.User().ClickText("Tower");
    ASSERT_TRUE(session.StepUntil([&] { return built() == 3; })) << built() << " objects in the scene";
    // The count alone could be a mix of both models; the name confirms which project is active.
    EXPECT_EQ(session.Store().projectStateData().activeProject->name(), "Tower");
}

TEST(ActorPath, AProjectOpensWhenItsFolderCannotBeWritten) {
    ViewerSession session;
    session.services.AddProject({.id = "Tower", .name = "Tower"}).PutBox("structure", "wall").Publish();
    session.platform.settings.enableExperimentalActorSystem = true;
    session.Start();
    // A file where the folder of opened projects belongs.
    for (const auto& entry : std::filesystem::directory_iterator(session.platform.folders.persistentData)) {
        if (entry.is_directory() && entry.path().filename().string().starts_with("ProjectData")) {
            // The folder has to go first, since a file cannot be created under the name of an
            // existing directory. Removing one that does not exist is no error.
            std::filesystem::remove_all(entry.path() / "Cache");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the project opens. It blocks the folder whatever rights the user running the
            // test has.
            std::ofstream(entry.path() / "Cache") << "in the way";
        }
    }

    session.OpenProject("Tower", 1);
    EXPECT_EQ(session.Store().projectStateData().activeProject->name(), "Tower");
}

} // namespace
} // namespace Quarn
