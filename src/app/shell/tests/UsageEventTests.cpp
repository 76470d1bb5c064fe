/*
 * Runs the usage reporter against the fixture's web service and reads back the events posted
 * there. One test follows a user through sign-in, opening a project and switching sync; the other
 * gives addresses that leave the reporter inactive and expects no request.
 */
#include "app/shell/tests/ShellFixture.h"
#include "app/shell/usage/Pellux.h"

namespace Quarn {
namespace {

using namespace std::chrono_literals;

class UsageEvents : public ShellFixture {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // Keeps the order of PostedEvents; at() throws if an event carries no name.
        for (const nlohmann::json& event : PostedEvents())
            names.push_back(event.at("eventName"));
        return names;
    }
};

TEST_F(UsageEvents, ReportLoadingOpeningAndSyncOnce) {
    AddProject("Banana", HostKind::Cloud, std::chrono::duration_cast<Duration>(72h));
    Launch();
    Pellux& pellux = scene.Create("Usage").Add<Pellux>(platform, services.web.Address() + "/events", "viewer");
    Step(2);
    // An inactive reporter would post nothing and let the waits below run out.
    ASSERT_TRUE(pellux.IsActive());
    SignIn();
    ClickRow("Banana");
    // Each event is a request of its own, so the next waits for this one to arrive.
    ASSERT_TRUE(StepUntil([&] { return PostedEvents().size() == 2; }));
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    ASSERT_TRUE(StepUntil([&] { return PostedEvents().size() == 3; }));
    EXPECT_THAT(Names(),
                testing::ElementsAre("morvaneViewerLoaded", "morvaneViewerOpenProject", "morvaneViewerSyncEnabled"));
    const nlohmann::json opened = PostedEvents()[1];
    EXPECT_EQ(opened.at("userID"), "ada");
    EXPECT_EQ(opened.at("eventParams").at("projectID"), "Banana-id");
    EXPECT_EQ(opened.at("eventParams").at("deviceUniqueIdentifier"), platform.device.uniqueIdentifier);
    EXPECT_EQ(PostedEvents()[2].at("eventParams").at("isEnabled"), true);

    // The same user again is no new load; an answer other than 204 is logged.
    eventStatus = 200;
    Dispatcher::Dispatch(ActionTypes::Logout);
    ASSERT_TRUE(StepUntil([&] { return Session().loggedState == LoginState::LoggedOut; }));
    SignIn();
    Dispatcher::Dispatch(ActionTypes::SetSync, false);
    // The warning follows the answer, so the log is what to wait for. A repeated load event would
    // have met status 200 as well and added a warning of its own.
    ASSERT_TRUE(StepUntil([&] { return log.Count("Failed to send event to Pellux") == 1; }));
    EXPECT_THAT(Names(), testing::Contains("morvaneViewerLoaded").Times(1));
}

TEST_F(UsageEvents, StaySilentWithoutAnAbsoluteEndpoint) {
    Launch();
    for (const char* url : {"", "/events", "not an address"}) {
        Pellux& pellux = scene.Create("Usage").Add<Pellux>(platform, url, "viewer");
        Step(2);
        EXPECT_FALSE(pellux.IsActive()) << url;
    }
    SignIn();
    Dispatcher::Dispatch(ActionTypes::SetSync, true);
    // With no event to wait for, twenty steps give a stray request time to show.
    Step(20);
    EXPECT_TRUE(PostedEvents().empty());
}

} // namespace
} // namespace Quarn
