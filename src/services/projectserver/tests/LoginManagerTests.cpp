/*
 * Takes a login manager through whole runs of the program: a token file on disk, a launch, links,
 * a logout and another launch. The component's events are noted as texts, so a test reads the
 * course of a login as a list such as "out", "in ben". Token file, platform and clock belong to
 * the fixture and outlive a launch, so a later run finds what an earlier one left.
 */
#include "services/projectserver/login/LoginManager.h"

#include "platform/Files.h"
#include "services/projectserver/tests/AccountFixture.h"
#include "support/platform/NearlyFullDisk.h"
#include "syncmodel/keys/MD5Hash.h"
#include "syncmodel/remote/LocaleUtils.h"

#include <fmt/format.h>

namespace Quarn {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;

class Login : public AccountFixture {
protected:
    Login() {
        services.accounts.AcceptToken("tok-first", "ada");
        services.accounts.AcceptToken("tok-other", "ben");
    }

    /// Starts the program, or starts it again.
    void Launch() {
        // The former component has to go first, or two login managers would hear the same links.
        scene.Clear();
        login = scene.Create("Login").Add<LoginManager>(server, time);
        // Subscribed before the first frame runs, so that the outcome of the start is not missed.
        Note(login->userLoggedIn, [](const QuarnUser& user) { return "in " + user.UserId; });
        Note(login->userLoggedOut, [] { return "out"; });
        Note(login->authenticationFailed, [](const std::string& text) { return "failed " + text; });
        Note(login->linkSharingDetected, [](const std::string& token) { return "share " + token; });
        Note(login->accountSwitchRequested, [](const std::string& current) { return "switch from " + current; });
        Note(login->openInViewerDetected, [](const OpenInViewerInfo& info) {
            return fmt::format("open {},{},{},{}", info.ServerId, info.ProjectId, info.SourceId, info.ViewerId);
        });
    }

    void LaunchSignedIn() {
        ReplaceFile(tokenFile, "tok-first");
        Launch();
        ASSERT_THAT(Hear(), ElementsAre("in ada"));
    }

    // Goes through the platform's event and so also checks that the component listens by itself,
    // which a direct call of `onDeeplink` does not.
    void Deliver(const std::string& link) { platform.events->deepLinkActivated.Raise(link); }

    const fs::path tokenFile = platform.folders.persistentData / "jwttoken.data";
    const std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
    Handle<LoginManager> login;
};

TEST_F(Login, AcceptsOnlyTheCallbackOfTheSignInUnderWayAndOnlyOnce) {
    const std::string callback = "morvane://implicit/callback/login/?jwt=";
    Launch();
    EXPECT_THAT(Hear(), ElementsAre("out"));
    // No sign-in is under way, so the expected state is empty. A callback with an empty state must
    // not count as a match.
    Deliver(callback + "tok-first&state=");

    login->Login();
    const std::string page = platform.fake->openedUrls.at(0);
    const std::string state = Uri::Parse(page)->QueryValue("state").value();
    EXPECT_EQ(page, services.web.Address() +
                        "/v1/oauth2/authorize?client_id=vyrrzgfwbn_hwvsgpo&response_type=rsa_jwt&state=" + state +
                        "&redirect_uri=morvane://implicit/callback/login/");
    // A wrong or absent state is refused without ending the sign-in: the right callback below is
    // still accepted.
    Deliver(callback + "tok-first&state=wrong");
    Deliver(callback + "tok-first");
    EXPECT_FALSE(exists(tokenFile));

    Deliver(callback + "tok-first&state=" + state);
    EXPECT_THAT(Hear(), ElementsAre("in ada"));
    // The first accepted callback used up the state, so the same state with another token changes
    // nothing and the file keeps "tok-first".
    Deliver(callback + "tok-other&state=" + state);

    EXPECT_EQ(ReadFile(tokenFile), "tok-first");
    EXPECT_EQ(fs::status(tokenFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The cached user info is named after the token's hash, which keeps the token itself out of
    // the file name.
    EXPECT_TRUE(exists(server.ProjectDataPath() / (".userinfo-" + HashingUtils::HashText("tok-first").ToString())));
    const auto calls = services.calls.Received("");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0].headers, Contains(Pair("authorization", "Bearer tok-first")));
    EXPECT_THAT(calls[0].headers, Contains(Pair("x-morvanemodel-version", "1.0.0.0")));
    EXPECT_THAT(calls[0].headers, Contains(Pair("x-morvane-appid", "MORVANE_VIEWER")));
    EXPECT_FALSE(log.Contains("tok-"));
}

TEST_F(Login, EndsEveryStartInAnEvent) {
    const auto startWith = [&](const std::string& stored) {
        ReplaceFile(tokenFile, stored);
        Launch();
        return Hear().at(0);
    };
    EXPECT_EQ(startWith(""), "out");
    EXPECT_THAT(startWith("tok-unknown"), StartsWith("failed The access token is expired or invalid"));
    // A refused token stays in the file; only a logout removes it.
    EXPECT_EQ(ReadFile(tokenFile), "tok-unknown");
    // The line break is not trimmed, so this is not the accepted token.
    EXPECT_THAT(startWith("tok-first\n"), StartsWith("failed "));

    // A server address that cannot be parsed must also end in the event, or the program would wait
    // for an outcome that never comes.
    LocaleUtils(platform).SetCustomUrl("not an address");
    EXPECT_THAT(startWith("tok-first"), StartsWith("failed "));
    EXPECT_FALSE(log.Contains("tok-"));
}

TEST_F(Login, RenewsASessionThatEndsWithinFiveDaysUnlessOffline) {
    // The session ends on day 6. At the first launch six days are left, more than five, so it is
    // accepted; after the advance by two days only four are left and the login fails.
    services.accounts.AddUser({"ada", "Ada", time->UtcNow() + std::chrono::days(6)});
    LaunchSignedIn();

    time->Advance(std::chrono::days(2));
    Launch();
    EXPECT_THAT(Hear(), ElementsAre("failed Token expired"));

    // The same four days are enough now, since a new sign-in is impossible without a network.
    platform.fake->reachable = false;
    Launch();
    EXPECT_THAT(Hear(), ElementsAre("in ada"));
}

TEST_F(Login, LogoutIsNotUndoneByALateAnswer) {
    services.calls.Hold("GetUserInfo");
    ReplaceFile(tokenFile, "tok-first");
    Launch();
    // The logout has to fall between request and answer, so the test waits until the server holds
    // the call.
    ASSERT_TRUE(StepUntil([&] { return services.calls.HeldCount() == 1; }));

    login->Logout();
    services.calls.Restore();
    // Lets the released answer come in fully, and the frames after it give the component the
    // chance to handle it. Without both, "in ada" could be absent merely because it was late.
    ASSERT_TRUE(ThreadPool::WaitUntilIdle(std::chrono::minutes(1)));
    Step(3);

    EXPECT_THAT(heard, ElementsAre("out"));
    EXPECT_FALSE(exists(tokenFile));
    EXPECT_THAT(platform.fake->openedUrls, ElementsAre(services.web.Address() + "/v1/oauth2/end-session"));
}

TEST_F(Login, ALinkWithAnotherAccountsTokenSwitchesOnlyWhenTheUserSaysSo) {
    LaunchSignedIn();
    const std::string link = "morvane://openprojectrequest/s/SRV/p/PRJ?jwt=tok-other";
    login->onDeeplink(link);
    EXPECT_THAT(Hear(1), ElementsAre(testing::StartsWith("switch from ")));
    login->AnswerAccountSwitch(false);
    // A dropped link raises nothing that could be waited for, so a few frames are run instead.
    Step(3);
    EXPECT_THAT(heard, testing::IsEmpty());
    EXPECT_EQ(ReadFile(tokenFile), "tok-first");

    login->onDeeplink(link);
    EXPECT_THAT(Hear(1), ElementsAre(testing::StartsWith("switch from ")));
    login->AnswerAccountSwitch(true);
    // The link is followed at once, ahead of the sign-out and before the user behind the new token
    // is known.
    EXPECT_THAT(Hear(3), ElementsAre("open SRV,PRJ,,", "out", "in ben"));
    EXPECT_EQ(ReadFile(tokenFile), "tok-other");
}

TEST_F(Login, ALoginThatCannotBeStoredLeavesTheStoredOneInPlace) {
    LaunchSignedIn();
    login->onDeeplink("morvane://openprojectrequest/s/SRV/p/PRJ?jwt=tok-other");
    EXPECT_THAT(Hear(1), ElementsAre(testing::StartsWith("switch from ")));
    {
        // The disk is full only during the answer, so the token has to be written within that
        // call; the frames that fetch the user run after the block.
        const NearlyFullDisk disk;
        login->AnswerAccountSwitch(true);
    }
    EXPECT_THAT(Hear(3), ElementsAre("open SRV,PRJ,,", "out", "in ben"));
    // Ben is signed in for this run, but the next start would restore ada. Neither the sign-out
    // nor the failed write may have emptied or removed the file.
    EXPECT_EQ(ReadFile(tokenFile), "tok-first");
}

TEST_F(Login, RoutesLinksWithoutTouchingTheLogin) {
    LaunchSignedIn();
    const std::pair<std::string, std::string> cases[] = {
        {"morvane://openprojectrequest/s/SRV/p/PRJ/VWR", "open SRV,PRJ,,VWR"},
        {"morvane://openprojectrequest/s/SRV/p/PRJ/src/SRC", "open SRV,PRJ,SRC,"},
        {"morvane://OpenProjectRequest/s/SRV/p/PRJ/src/SRC/VWR", "open SRV,PRJ,SRC,VWR"},
        {"morvane://openprojectrequest/s/SRV/p?jwt=tok-other", ""},
        {"morvane://opensharelink/p/SECRET", "share SECRET"},
        {"https://morvane.invalid/p/SECRET?utm_source=x", "share SECRET"},
        {"https://share.morvane-cn.invalid/p/SECRET/?abc=tok-other", "share SECRET"},
        {"https://morvane.invalid/SECRET?jwt=tok-other", ""},
        {"https://evilmorvane.invalid/p/SECRET?jwt=tok-other", ""},
        {"https://morvane.invalid@evil.invalid/p/SECRET", ""},
        {"/p/SECRET", ""},
        {"", ""},
    };
    for (const auto& [link, expected] : cases) {
        Deliver(link);
        Step(2);
        EXPECT_EQ(fmt::to_string(fmt::join(std::exchange(heard, {}), "|")), expected) << link;
    }
    // Checked once after the whole table: no token from any of the links has replaced the stored
    // one.
    EXPECT_EQ(ReadFile(tokenFile), "tok-first");
    EXPECT_FALSE(log.Contains("SECRET"));
}

TEST_F(Login, SilentLogoutKeepsTheTokenUntilTheServerAnswers) {
    LaunchSignedIn();
    // Nothing is expected to listen on this port, so the call gets no answer and the user stays
    // signed in.
    login->SilentInvalidateTokenLogout("http://127.0.0.1:1/");
    ASSERT_TRUE(StepUntil([&] { return log.Contains("LogoutUrl Error: "); }));
    EXPECT_TRUE(exists(tokenFile));

    login->SilentInvalidateTokenLogout(services.web.Address() + "/v1/oauth2/end-session");
    EXPECT_THAT(Hear(), ElementsAre("out"));
    EXPECT_FALSE(exists(tokenFile));
    EXPECT_THAT(platform.fake->openedUrls, IsEmpty());
}

TEST_F(Login, ResumingWithAnotherProviderSignsOut) {
    LaunchSignedIn();
    // False means resumed. Resuming with an unchanged provider raises no event, or the last `Hear`
    // would return more than "out".
    platform.events->pauseChanged.Raise(false);
    LocaleUtils(platform).SetProvider(RegionUtils::Provider::Tencent);
    platform.events->pauseChanged.Raise(true);
    // The provider has changed already, but pausing does not compare it; only the next resume
    // does.
    EXPECT_TRUE(exists(tokenFile));

    platform.events->pauseChanged.Raise(false);
    EXPECT_THAT(Hear(), ElementsAre("out"));
    EXPECT_EQ(server.Provider(), RegionUtils::Provider::Tencent);
}

} // namespace
} // namespace Quarn
