/*
 * Runs the matchmaker manager against in-process test services and checks what players learn about
 * each other, their connection, the game server and voice tokens. Each Viewer appends the
 * manager's events to vectors, and work the manager posts to the viewer's queue runs only when the
 * test pumps that queue. A test therefore makes a call, waits on a condition over the recorded
 * vectors, and only then reads them. The vectors are never cleared, so their sizes count events
 * since the start of the test, not players present.
 */
#include "collaboration/matchmaker/MatchmakerManager.h"
#include "engine/netcode/NetcodeClient.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/services/TestServices.h"

#include <gtest/gtest.h>

#include <thread>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// One viewer's matchmaker manager, with its own main thread that the test drains.
struct Viewer {
    // The endpoint string is built once and copied into the client factory, so the factory keeps
    // no reference to the services. The token is only stored here; each test decides when, and
    // with which token, to connect.
    Viewer(TestServices& services, const std::string& userId)
        : manager([endpoint = "http://" + services.matchmakerServer.Endpoint()](
                      bool) { return std::make_unique<MatchmakerPlayerClient>(endpoint); },
                  mainThread) {
        token = services.accounts.IssueToken(userId);
        // The handlers capture this, so a Viewer has to stay at one address for as long as its
        // subscriptions live.
        subscriptions += manager.OnPlayerConnected.Subscribe([this](const PlayerInfo& p) { connected.push_back(p); });
        subscriptions +=
            manager.OnPlayerDisconnected.Subscribe([this](const PlayerInfo& p) { disconnected.push_back(p); });
        subscriptions += manager.OnLobbyConnectionStatusChanged.Subscribe(
            [this](const ConnectionStatusDetails& d) { lobby.push_back(d.Status); });
        subscriptions += manager.OnRoomConnectionStatusChanged.Subscribe(
            [this](const ConnectionStatusDetails& d) { room.push_back(d.Status); });
        subscriptions += manager.OnNetcodeAllocation.Subscribe(
            [this](const std::optional<NetcodeServerInfo>& info) { allocations.push_back(info); });
    }

    void Pump() {
        for (auto& job : mainThread->TakeAll())
            job();
    }

    // Has to stay above the manager: members are initialised in declaration order, and the
    // constructor hands this pointer to the manager.
    std::shared_ptr<WorkQueue> mainThread = std::make_shared<WorkQueue>();
    MatchmakerManager manager;
    std::string token;
    std::vector<PlayerInfo> connected;
    std::vector<PlayerInfo> disconnected;
    std::vector<MultiplayerConnectionStatus> lobby;
    std::vector<MultiplayerConnectionStatus> room;
    // An empty entry records that the allocation was withdrawn, as happens on leaving the room.
    std::vector<std::optional<NetcodeServerInfo>> allocations;
    // Declared last and so destroyed first, while the manager and the vectors that the handlers
    // write to still exist.
    Subscriptions subscriptions;
};

// Pumps the listed viewers until the condition holds, and gives false after 20 seconds. A viewer
// left out of the list makes no progress, so a condition about it could wait in vain.
bool Wait(std::initializer_list<Viewer*> viewers, const std::function<bool()>& condition) {
    return Eventually(
        condition,
        [&] {
            for (Viewer* viewer : viewers)
                viewer->Pump();
        },
        20s);
}

// Copies the characters into an owned buffer without a terminating null: "not-a-session" gives 13
// bytes.
Netcode::Bytes BytesOf(const std::string& text) {
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

// Follows one room through joining, admission to the game server, a colour change and leaving. Ben
// monitors the room before Ada joins it, so he learns of her without being inside.
TEST(MatchmakerTests, PlayersSeeEachOtherAndTheGameServerAdmitsOnlyTheirSessions) {
    TestServices services;
    LogCapture log;
    Viewer a(services, "ada"), b(services, "ben");
    for (Viewer* viewer : {&a, &b}) {
        viewer->manager.Connect(viewer->token, false);
        viewer->manager.MonitorRooms({"P"});
    }
    // The first answer comes even for an empty room, so the room list counts as connected.
    ASSERT_TRUE(
        Wait({&a, &b}, [&] { return !a.lobby.empty() && a.lobby.back() == MultiplayerConnectionStatus::Connected; }));
    EXPECT_FALSE(a.manager.IsLobbyConnecting());

    a.manager.JoinRoom("P");
    // Each side gets one connection event for the same join: Ben's describes another player, Ada's
    // describes herself.
    ASSERT_TRUE(
        Wait({&a, &b}, [&] { return b.connected.size() == 1 && a.connected.size() == 1 && !a.allocations.empty(); }));
    EXPECT_EQ(b.connected[0].Id, "ada");
    EXPECT_EQ(b.connected[0].Name, "Ada Lindqvist");
    EXPECT_EQ(b.connected[0].RoomId, "P");
    EXPECT_EQ(b.connected[0].VoiceChatId, "voice-ada");
    EXPECT_FALSE(b.connected[0].IsSelf);
    EXPECT_TRUE(a.connected[0].IsSelf);
    EXPECT_EQ(a.room.back(), MultiplayerConnectionStatus::Connected);
    // Copied, because leaving the room later appends an empty allocation, after which back() no
    // longer holds the session id needed at the end.
    const NetcodeServerInfo allocation = *a.allocations.back();

    // The session id opens the game server; anything else is refused.
    Netcode::NetcodeClient admitted, stranger;
    admitted.Connect(allocation.IP, allocation.Port, BytesOf(allocation.SessionId));
    stranger.Connect(allocation.IP, allocation.Port, BytesOf("not-a-session"));
    bool strangerLost = false;
    Subscription lost = stranger.OnDisconnected.Subscribe([&] { strangerLost = true; });
    // These clients belong to no Viewer, so they are polled here. Both outcomes are awaited
    // together: the admitted client sees one object and the stranger is dropped.
    ASSERT_TRUE(Eventually([&] { return admitted.Objects().size() == 1 && strangerLost; },
                           [&] {
                               admitted.Poll();
                               stranger.Poll();
                           },
                           20s));
    // The client sent nothing but the session id, so the user id on the object was found from the
    // session.
    EXPECT_EQ(admitted.Objects().begin()->second.userId, "ada");

    // A second player takes the next colour; a colour change is a disconnection and a connection.
    b.manager.JoinRoom("P");
    ASSERT_TRUE(Wait({&a, &b}, [&] { return a.connected.size() == 2; }));
    EXPECT_EQ(a.connected[1].Id, "ben");
    EXPECT_EQ(a.connected[1].ColorIndex, 1);
    services.rooms.SetColorIndex("ada", 2);
    // Ben's three connections are Ada with colour 0, himself, and Ada again with colour 2. The
    // disconnection between them still carries her old colour.
    ASSERT_TRUE(Wait({&a, &b}, [&] { return b.disconnected.size() == 1 && b.connected.size() == 3; }));
    EXPECT_EQ(b.disconnected[0].ColorIndex, 0);
    EXPECT_EQ(b.connected[2].ColorIndex, 2);

    a.manager.LeaveRoom();
    ASSERT_TRUE(Wait({&a, &b}, [&] { return b.disconnected.size() == 2; }));
    EXPECT_EQ(b.disconnected[1].Id, "ada");
    EXPECT_EQ(a.allocations.back(), std::nullopt);

    // The session id is what admits a player to the game server, so it must not appear in a log
    // line.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(allocation.SessionId), std::string::npos) << line;
}

// Stops and restarts the matchmaker under two connected viewers. The test makes no new Connect,
// JoinRoom or MonitorRooms call, so whatever comes back was restored by the managers themselves.
TEST(MatchmakerTests, AfterTheMatchmakerRestartsTheRoomListAndTheRoomOpenAgain) {
    TestServices services;
    Viewer a(services, "ada"), b(services, "ben");
    for (Viewer* viewer : {&a, &b}) {
        viewer->manager.Connect(viewer->token, false);
        viewer->manager.MonitorRooms({"P"});
    }
    a.manager.JoinRoom("P");
    ASSERT_TRUE(Wait({&a, &b}, [&] { return b.connected.size() == 1 && !a.allocations.empty(); }));
    const NetcodeServerInfo before = *a.allocations.back();

    services.matchmakerServer.Stop();
    const auto down = [](const std::vector<MultiplayerConnectionStatus>& statuses) {
        return statuses.back() == MultiplayerConnectionStatus::Disconnected;
    };
    ASSERT_TRUE(Wait({&a, &b}, [&] { return down(a.room) && down(a.lobby) && down(b.lobby); }));
    EXPECT_EQ(b.disconnected.size(), 1u) << "the list is emptied while the matchmaker is away";
    // Long enough for an attempt that fails while it is away, and a longer wait after it.
    std::this_thread::sleep_for(1500ms);
    services.matchmakerServer.Start();

    const auto up = [](const std::vector<MultiplayerConnectionStatus>& statuses) {
        return statuses.back() == MultiplayerConnectionStatus::Connected;
    };
    // Two allocations in total means one from before the stop and one from after it, with no empty
    // entry in between. Ben's second connection event is Ada's return.
    ASSERT_TRUE(Wait({&a, &b}, [&] {
        return up(a.room) && up(a.lobby) && up(b.lobby) && b.connected.size() == 2 && a.allocations.size() == 2;
    }));
    EXPECT_EQ(b.connected.back().Id, "ada");
    ASSERT_TRUE(a.allocations.back());
    EXPECT_NE(a.allocations.back()->SessionId, before.SessionId) << "the room is joined anew";
    std::optional<Task<VoiceChannelCredentials>> channel;
    // A voice token request works only inside a room, so its success shows that the rejoined
    // session is usable and not merely reported as connected.
    a.manager.RequestChannelCredentialsAsync(true, [&](const Task<VoiceChannelCredentials>& t) { channel = t; });
    ASSERT_TRUE(Wait({&a}, [&] { return channel.has_value(); }));
    EXPECT_TRUE(channel->Succeeded()) << "the new session holds";
}

// Holds the LeaveRoom call so that it gets no prompt answer, then requires leaving and
// disconnecting together to return within 3 seconds.
TEST(MatchmakerTests, LeavingAFrozenMatchmakerKeepsItsDeadline) {
    TestServices services;
    Viewer a(services, "ada");
    a.manager.Connect(a.token, false);
    a.manager.JoinRoom("P");
    ASSERT_TRUE(Wait({&a}, [&] { return !a.allocations.empty(); }));
    services.calls.Hold("LeaveRoom");
    const auto start = std::chrono::steady_clock::now();
    a.manager.LeaveRoom();
    a.manager.Disconnect();
    // An expectation rather than an assertion, so the held call is still released when the limit
    // is missed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    services.calls.Restore();
}

// Asks for voice credentials in three states: without a client the task faults, connected but
// outside a room it holds a logic_error, and inside the room it succeeds. Failures too arrive
// through the callback.
TEST(MatchmakerTests, VoiceTokensNeedARoomAndAClient) {
    TestServices services;
    Viewer a(services, "ada");
    std::optional<Task<VoiceChannelCredentials>> withoutClient;
    a.manager.RequestChannelCredentialsAsync(true, [&](const auto& task) { withoutClient = task; });
    ASSERT_TRUE(Wait({&a}, [&] { return withoutClient.has_value(); }));
    EXPECT_TRUE(withoutClient->IsFaulted());

    a.manager.Connect(a.token, false);
    std::optional<Task<VoiceChannelCredentials>> outside;
    a.manager.RequestChannelCredentialsAsync(true, [&](const auto& task) { outside = task; });
    ASSERT_TRUE(Wait({&a}, [&] { return outside.has_value(); }));
    EXPECT_THROW(outside->Get(), std::logic_error);

    a.manager.JoinRoom("P");
    ASSERT_TRUE(Wait({&a}, [&] { return !a.allocations.empty(); }));
    std::optional<Task<VoiceChannelCredentials>> inside;
    std::optional<Task<VoiceLoginCredentials>> login;
    a.manager.RequestChannelCredentialsAsync(true, [&](const auto& task) { inside = task; });
    a.manager.RequestLoginCredentialsAsync([&](const auto& task) { login = task; });
    ASSERT_TRUE(Wait({&a}, [&] { return inside && login; }));
    EXPECT_EQ(inside->Get().ChannelId, "P");
    // The true passed with the request comes back as the muted flag inside the verified grant.
    // Appending one character to the token is enough for verification to reject it.
    const auto grant = services.voiceTokens.Verify(inside->Get().AccessToken);
    ASSERT_TRUE(grant);
    EXPECT_TRUE(grant->muted);
    EXPECT_EQ(login->Get().AccountId, "voice-ada");
    EXPECT_FALSE(services.voiceTokens.Verify(inside->Get().AccessToken + "0"));
}

// A token that the accounts never issued leaves the lobby disconnected, and no player is reported.
TEST(MatchmakerTests, AnUnknownTokenEndsTheRoomList) {
    TestServices services;
    Viewer a(services, "ada");
    a.manager.Connect("forged", false);
    a.manager.MonitorRooms({"P"});
    ASSERT_TRUE(
        Wait({&a}, [&] { return !a.lobby.empty() && a.lobby.back() == MultiplayerConnectionStatus::Disconnected; }));
    EXPECT_TRUE(a.connected.empty());
}

// The store opens a project with a room after a failed `Connect` too; the project must stay usable, without the room.
TEST(MatchmakerTests, WithoutAClientTheRoomCallsDoNothing) {
    // The factory's exception passes through Connect to the caller and leaves the manager without
    // a client, which is the state the calls below start from.
    MatchmakerManager manager(
        [](bool) -> std::unique_ptr<IMatchmakerPlayerClient> { throw std::invalid_argument("Invalid URL provided"); },
        std::make_shared<WorkQueue>());
    EXPECT_THROW(manager.Connect("token", false), std::invalid_argument);

    LogCapture log;
    EXPECT_NO_THROW(manager.JoinRoom("P"));
    EXPECT_NO_THROW(manager.MonitorRooms({"P"}));
    EXPECT_NO_THROW(manager.LeaveRoom());
    EXPECT_TRUE(log.Contains("Not joining room P"));
    EXPECT_FALSE(manager.IsLobbyConnecting());
}

} // namespace
} // namespace Quarn
