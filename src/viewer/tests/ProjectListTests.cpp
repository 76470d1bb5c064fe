#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(ProjectList, ARefreshAfterAStalledOneComesBackWithTheNewList) {
    ViewerSession session;
    session.services.AddProject({.id = "tower", .name = "Tower"}).PutBox("structure", "wall").Publish();
    session.Start();

    session.services.calls.Hold("ListProjects");
    session.User().Click("Refresh");
    ASSERT_TRUE(session.StepUntil([&] { return session.services.calls.HeldCount() == 1; }));
    // The server never answers: the call gives up, and the list that the viewer had stays.
    ASSERT_TRUE(session.StepUntil([&] { return session.services.calls.HeldCount() == 0; }));
    EXPECT_TRUE(session.User().ShowsText("Tower"));

    session.services.calls.Restore();
    session.services.AddProject({.id = "annex", .name = "Annex"}).PutBox("structure", "wall").Publish();
    session.User().Click("Refresh");
    EXPECT_TRUE(session.StepUntil([&] { return session.User().ShowsText("Annex"); }));
}

} // namespace
} // namespace Quarn
