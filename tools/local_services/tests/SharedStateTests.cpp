/*
 * Checks that several Accounts on one folder act as one set of logins and sync grants, both side
 * by side and after a later start. Every Accounts here gets a SharedState of its own, so the
 * folder is all that they have in common. The last test asks the same of the key behind the voice
 * tokens.
 */
#include "local_services/LocalServices.h"
#include "platform/Files.h"
#include "support/base/TempFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <thread>

namespace Quarn {
namespace {

// Two processes of the services, or one and its later start, are two Accounts on one folder.
TEST(SharedState, LetsEveryProcessOnTheFolderAcceptTheLoginsAndGrantsOfAnother) {
    const TempFolder folder;
    Accounts identity(std::make_shared<SharedState>(folder.Path()));
    Accounts projectServer(std::make_shared<SharedState>(folder.Path()));

    const std::string login = identity.IssueToken("ben");
    const std::string grant = projectServer.IssueSyncToken({"ben", "server-1"});
    EXPECT_EQ(projectServer.Authenticate("Bearer " + login)->id, "ben");
    EXPECT_EQ(identity.AuthenticateSync("Bearer " + grant)->serverId, "server-1");

    const Accounts restarted(std::make_shared<SharedState>(folder.Path()));
    EXPECT_EQ(restarted.Authenticate("Bearer " + login)->id, "ben");
    // The bare token is refused without its "Bearer " prefix, and a sync grant does not pass for a
    // login.
    EXPECT_FALSE(restarted.Authenticate(login));
    EXPECT_FALSE(restarted.Authenticate("Bearer " + grant));

    // Revoking through one instance must reach the other, which issued the login, while the grant
    // of the same user outlives it.
    projectServer.RevokeToken(login);
    EXPECT_FALSE(identity.Authenticate("Bearer " + login));
    EXPECT_TRUE(identity.AuthenticateSync("Bearer " + grant));

    // What is kept recognises a token and cannot stand in for it.
    const std::string stored = ReadFile(folder / "accounts.json").value();
    EXPECT_THAT(stored, testing::Not(testing::HasSubstr(grant)));
    struct stat facts {};
    ASSERT_EQ(::stat((folder / "accounts.json").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600);
}

TEST(SharedState, LosesNoChangeWhenProcessesChangeItTogether) {
    const TempFolder folder;
    std::vector<std::unique_ptr<Accounts>> processes;
    for (int i = 0; i < 4; ++i)
        processes.push_back(std::make_unique<Accounts>(std::make_shared<SharedState>(folder.Path())));
    std::vector<std::string> tokens(400);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // Thread i fills the slots i, i + 4, i + 8 and so on, 100 in all, so no two threads write
        // the same string and the vector needs no lock. i is captured by value because the loop
        // goes on changing it.
        threads.emplace_back([&, i] {
            for (int j = i; j < 400; j += 4)
                tokens[j] = processes[i]->IssueToken("chen");
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const std::string& token : tokens) {
        const auto user = processes[0]->Authenticate("Bearer " + token);
        ASSERT_TRUE(user) << "a login handed out by another process was lost";
        EXPECT_EQ(user->id, "chen");
    }
}

TEST(SharedState, IgnoresAStateThatItDidNotWrite) {
    const TempFolder folder;
    // Valid JSON of the wrong shape: a number as the entry of x and a list for the grants. It must
    // neither let x in nor keep a new login from working.
    ReplaceFile(folder / "accounts.json", R"({"tokens": {"x": 5}, "syncGrants": []})");
    Accounts accounts(std::make_shared<SharedState>(folder.Path()));
    EXPECT_FALSE(accounts.Authenticate("Bearer x"));
    const std::string login = accounts.IssueToken("ada");
    EXPECT_EQ(accounts.Authenticate("Bearer " + login)->id, "ada");
}

TEST(SharedState, GivesTheMatchmakerAndTheVoiceRelayOneKey) {
    const TempFolder folder;
    const LocalServices matchmaker({.stateFolder = folder.Path()});
    const LocalServices voice({.stateFolder = folder.Path()});
    const LocalServices elsewhere;
    const VoiceGrant grant{VoiceGrant::Action::Login, "p-1", "", false};
    EXPECT_EQ(voice.voiceTokens.Verify(matchmaker.voiceTokens.Issue(grant))->participantId, "p-1");
    EXPECT_FALSE(elsewhere.voiceTokens.Verify(matchmaker.voiceTokens.Issue(grant)));
}

} // namespace
} // namespace Quarn
