#include "app/shell/screens/ProjectListItem.h"
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quarn {
namespace {

class Downloads : public testing::Test {
protected:
    Downloads() {
        for (const char* name : {"Tower", "Annex"}) {
            TestProject& project = session.services.AddProject({.id = name, .name = name});
            project.PutBox("structure", "wall").PutBox("structure", "floor", Vec3(2, 0, 0)).Publish();
        }
        session.Start();
    }

    ProjectListItem& Row(const std::string& name) {
        for (ProjectListItem* row : session.GetScene().FindComponents<ProjectListItem>())
            if (row->project() && row->project()->name() == name && row->Owner().IsActive())
                return *row;
        throw std::runtime_error("No row of " + name);
    }

    void ToggleOptions(const std::string& name) {
        session.User().Click(Row(name).GetWidget().Find("Collaborators/Options")->ScreenRect().Center());
        session.Step(2);
    }

    /// Through the row's option menu, as the user does.
    void ClickDownload(const std::string& name) {
        ToggleOptions(name);
        session.User().Click("Project Options/Buttons/Download");
        session.Step();
    }

    /// The project records in the area of downloaded copies.
    int DownloadedRecords() const {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(session.platform.folders.persistentData))
            count += entry.path().filename() == "project.data" &&
                     entry.path().string().find("/Storage/") != std::string::npos;
        return count;
    }

    ViewerSession session;
};

TEST_F(Downloads, ARefusedDownloadIsToldAndLeavesItsProjectUndownloaded) {
    session.services.calls.Hold("GetMesh");
    ClickDownload("Tower");
    ASSERT_TRUE(session.StepUntil([&] { return session.services.calls.HeldCount() > 0; }));
    ToggleOptions("Tower");

    ClickDownload("Annex");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Title"); }));
    EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Download Not Started");
    EXPECT_FALSE(Row("Annex").project()->GetQuarnProject().IsLocalProject);
    session.Step(60); // its fade-in, until which it takes no clicks
    session.User().Click("ModalPopUp/Positive");
    ASSERT_TRUE(session.StepUntil([&] { return !session.User().IsShown("ModalPopUp/Title"); }));
    ToggleOptions("Annex");

    session.services.calls.Restore();
    ASSERT_TRUE(session.StepUntil([&] { return Row("Tower").project()->GetQuarnProject().IsLocalProject; }));
    EXPECT_EQ(DownloadedRecords(), 1);
    // The options of a project whose download has completed come up by themselves.
    if (session.User().IsShown("Project Options"))
        ToggleOptions("Tower");

    // Opened, the project that was not downloaded is kept in the cache, which never passes for a download.
    session.OpenProject("Annex", 2);
    EXPECT_EQ(DownloadedRecords(), 1);
    EXPECT_FALSE(session.Store().projectStateData().activeProject->GetQuarnProject().IsLocalProject);
}

} // namespace
} // namespace Quarn
