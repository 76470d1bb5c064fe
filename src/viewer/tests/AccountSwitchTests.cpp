/*
 * Checks what happens when an open-project link arrives while ada is signed in. A link with ben's
 * token must ask before the account changes, and one with her own token must open the project
 * without asking. The fixture publishes one project and starts the session; the tests then raise
 * the link as a platform event and step until the store shows the outcome.
 */
#include "app/state/UIStateManager.h"
#include "platform/ApplicationEvents.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

class AccountSwitch : public testing::Test {
protected:
    AccountSwitch() {
        session.services.AddProject({.id = "tower", .name = "Tower"}).PutBox("structure", "wall").Publish();
        session.Start();
    }

    /// An open-project link of the kind that a web page or a publishing tool hands over, as the system delivers it.
    void Follow(const std::string& token) {
        // The server's id comes from the first listed room, so this works only once the session
        // has started with the project published.
        const RuntimeProjectPtr tower = session.Store().sessionStateData().sessionState.rooms[0].project;
        session.platform.events->deepLinkActivated.Raise("morvane://openprojectrequest/s/" + tower->host().ServerId +
                                                         "/p/tower?jwt=" + token);
        session.Step(2);
    }

    std::string SignedIn() {
        const auto& user = session.Store().sessionStateData().sessionState.user;
        return user ? user->UserId : "";
    }

    bool IsOpen() { return session.Store().projectStateData().HasOpenProject(); }

    // A failed `ASSERT` in here leaves only this helper, and the calling test carries on.
    void Answer(const std::string& button) {
        ASSERT_TRUE(session.StepUntil([&] { return session.User().IsShown("ModalPopUp/Title"); }));
        EXPECT_EQ(session.User().TextOf("ModalPopUp/Title"), "Switch Account?");
        session.Step(60); // its fade-in, until which it takes no clicks
        session.User().ClickText(button);
        ASSERT_TRUE(session.StepUntil([&] { return !session.User().IsShown("ModalPopUp/Title"); }));
    }

    ViewerSession session;
};

TEST_F(AccountSwitch, ALinkForAnotherAccountAsksFirstAndCancelKeepsTheUser) {
    const std::string ben = session.services.User("ben").AccessToken;
    Follow(ben);
    Answer("Cancel");
    // That nothing happens cannot be waited for, so a wrongly started switch gets 30 steps to show
    // itself.
    session.Step(30);
    EXPECT_EQ(SignedIn(), "ada");
    EXPECT_FALSE(IsOpen());

    // The same link again: an earlier Cancel must not keep it from asking anew.
    Follow(ben);
    Answer("Switch");
    // Both must hold in the same step, as ben being signed in does not yet mean that the project
    // is open.
    ASSERT_TRUE(session.StepUntil([&] { return SignedIn() == "ben" && IsOpen(); }));
    EXPECT_EQ(session.Store().projectStateData().activeProject->name(), "Tower");
}

TEST_F(AccountSwitch, ALinkWithTheUsersOwnTokenIsFollowedAtOnce) {
    Follow(session.Store().sessionStateData().sessionState.user->AccessToken);
    // Nobody answers a dialog here, so the project has to open without one.
    ASSERT_TRUE(session.StepUntil([&] { return IsOpen(); }));
    EXPECT_FALSE(session.User().IsShown("ModalPopUp/Title"));
    EXPECT_EQ(SignedIn(), "ada");
}

} // namespace
} // namespace Quarn
