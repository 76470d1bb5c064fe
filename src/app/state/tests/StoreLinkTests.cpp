/*
 * Follows project links from their arrival to the opened project, whether they come as a launch
 * argument or later through the login manager. The cases differ in who is signed in, whether the
 * link brings its own token, and whether another project is already open.
 */
#include "app/state/tests/StoreFixture.h"
#include "services/projectserver/links/UrlHelper.h"

namespace Quarn {
namespace {

class StoreLinks : public StoreFixture {};

TEST_F(StoreLinks, ALaunchLinkWaitsForSignInAndLaterLinksAskBeforeClosing) {
    Launch({Link("P2")});
    // Nobody is signed in, so the store keeps the link and marks the session instead of opening
    // P2.
    EXPECT_TRUE(Session().linkShareLoggedOut);
    EXPECT_EQ(OpenProjectId(), "");

    SignIn();
    ASSERT_TRUE(WaitForProject("P2"));

    // P2 is open, so the store asks first. The Negative button must keep P2 and drop the request.
    login.onDeeplink(Link("P1"));
    Step();
    EXPECT_EQ(PopUpTitle(), "Close Project");
    Press("Negative");
    EXPECT_EQ(PopUpTitle(), "");
    EXPECT_EQ(OpenProjectId(), "P2");

    // No such project exists, so the refusal comes up instead of the question about closing P2.
    login.onDeeplink(Link("NOPE"));
    Step();
    EXPECT_EQ(PopUpTitle(), "Access Denied");
    Press("Positive");

    login.onDeeplink(Link("P1"));
    // No separate Step is needed, because Press steps 30 frames before it clicks.
    Press("Positive");
    ASSERT_TRUE(WaitForProject("P1"));
}

TEST_F(StoreLinks, ALinkWithATokenOpensForTheUserThatItBrings) {
    // The token in the link does the signing in, so there is no call to SignIn and the session is
    // never marked as waiting.
    Launch({Link("P2", "?jwt=tok-ada")});
    ASSERT_TRUE(WaitForProject("P2"));
    EXPECT_EQ(Session().user->UserId, "ada");
    EXPECT_FALSE(Session().linkShareLoggedOut);

    // Signed in, the link's token signs the same user out and in again; the request must outlive that.
    login.onDeeplink(Link("P1", "?jwt=tok-ada"));
    ASSERT_TRUE(WaitForProject("P1"));
    EXPECT_EQ(Session().loggedState, LoginState::LoggedIn);
    // P2 was open, yet no question about closing it may remain on screen.
    EXPECT_EQ(PopUpTitle(), "");
}

TEST_F(StoreLinks, ASharedLinkOpensForAGuestWithNoProjects) {
    // Done as ada before any store exists, so the wait below may look only at the link and not at
    // the session.
    sharing.SetSharingLinkPermission("tok-ada", RuntimeProject(services.ListedProject("P1")), LinkPermission::Public);
    std::optional<SharingLinkInfo> link;
    const Subscription created =
        sharing.setLinkPermissionDone.Subscribe([&](const SharingLinkInfo& info) { link = info; });
    ASSERT_TRUE(StepUntil([&] { return link.has_value(); }));

    Launch();
    SignIn("tok-ben");
    EXPECT_TRUE(Session().rooms.empty());
    login.onDeeplink(link->Uri.ToString());
    ASSERT_TRUE(WaitForProject("P1"));
    // The project is not in ben's own list, which is empty, so its room is held separately for as
    // long as it is open.
    EXPECT_TRUE(Session().linkSharedProjectRoom.IsRoomOf(store->projectStateData().activeProject->serverProjectId()));

    Dispatcher::Dispatch(ActionTypes::CloseProject);
    EXPECT_EQ(Session().linkSharedProjectRoom, ProjectRoom{});
}

TEST_F(StoreLinks, ASharedLinkSeenSignedOutIsTakenAfterSignIn) {
    // Asks for the link without setting a permission, and ada herself then uses it. The store
    // starts signed out and has to remember the link until she signs in.
    sharing.GetSharingLinkInfo("tok-ada", RuntimeProject(services.ListedProject("P1")));
    std::optional<SharingLinkInfo> link;
    const Subscription created =
        sharing.sharingLinkCreated.Subscribe([&](const SharingLinkInfo& info) { link = info; });
    ASSERT_TRUE(StepUntil([&] { return link.has_value(); }));

    Launch({link->Uri.ToString()});
    EXPECT_TRUE(Session().linkShareLoggedOut);
    SignIn();
    ASSERT_TRUE(WaitForProject("P1"));
}

TEST_F(StoreLinks, AnAnswerAfterSignOutOpensNothing) {
    Launch();
    SignIn();
    const auto listed = services.ListedProject("P1");
    SignOut();
    // Plays an answer that arrives too late, with project data fetched before the sign-out. The
    // store must neither open it nor leave the state of waiting for a user.
    sharing.linkSharingProjectInfoEvent.Raise(listed);
    Step();
    EXPECT_EQ(OpenProjectId(), "");
    EXPECT_EQ(Session().projectListState, ProjectListState::AwaitingUser);
}

} // namespace
} // namespace Quarn
