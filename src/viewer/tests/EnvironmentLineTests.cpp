/*
 * Starts the viewer with its cloud given by a variable alone, and compares the environment line
 * with the project server's own address, first on the login screen and then, after a sign-in, on
 * the landing screen.
 */
#include "app/state/UIStateManager.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(EnvironmentLine, ACloudGivenOnlyByTheVariableIsNamedByTheProjectServersAddress) {
    ViewerSession session;
    session.services.AddProject({.id = "tower", .name = "Tower", .host = HostKind::Cloud})
        .PutBox("structure", "box")
        .Publish();
    // The same server, written as a person might: the project server's address is the one a connection goes to.
    std::string variable = session.services.CloudAddress();
    const std::size_t host = variable.find("127.0.0.1");
    ASSERT_NE(host, std::string::npos) << variable;
    // The short form names the same loopback host in other words, so a line that merely repeated
    // the variable would fail the comparison.
    variable.replace(host, std::string("127.0.0.1").size(), "127.1");
    // Without a user the login screen comes first.
    session.Start({.user = std::nullopt, .cloudVariable = variable, .storedCloudChoice = false});

    const std::string expected = "Environment: " + session.services.CloudAddress() + "/";
    EXPECT_EQ(session.User().TextOf("Login Screen/Environment"), expected);

    session.User().Click("Login Screen/Card/Login");
    session.SignInThroughBrowser("ada");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("Landing Screen/Environment"); }));
    EXPECT_EQ(session.User().TextOf("Landing Screen/Environment"), expected);
}

} // namespace
} // namespace Quarn
