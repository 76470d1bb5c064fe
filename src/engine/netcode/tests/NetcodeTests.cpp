/*
 * Exercises client and server together over real loopback sockets in a single thread, and the
 * message encoding on its own. Session owns one server and its clients, and nothing moves between
 * them unless PollUntil or a test polls them. Tests therefore start an action, poll until its
 * effect shows on the other side, and then check the details. Subscriptions are made before the
 * polling that should trigger them, since events are not repeated.
 */
#include "engine/netcode/NetcodeClient.h"
#include "engine/netcode/NetcodeServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace Quarn::Netcode {
namespace {

using namespace std::chrono_literals;

// Copies the characters without a terminating zero, so "wall" gives 4 bytes.
Bytes BytesOf(std::string_view text) {
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

/// A game server that admits any payload that starts with "ok:" as the user named by the rest.
struct Session {
    explicit Session(TransportOptions options = {})
        : server(
              [](ClientId, const Bytes& payload, NetcodeServer::Decision decide) {
                  const std::string text(reinterpret_cast<const char*>(payload.data()), payload.size());
                  // "ok:alice" is admitted as "alice", while "stranger" gets no user id and is
                  // refused. The answer is given inside the server's Poll and takes effect in the
                  // following one.
                  decide(text.starts_with("ok:") ? std::optional(text.substr(3)) : std::nullopt);
              },
              options),
          options(options) {
        // Takes a free port, so clients must ask the server for the number.
        server.Start();
    }

    // Returns while the connection is still being made; the caller has to poll before using the
    // client. The reference stays valid when more clients are added, because the vector holds
    // pointers.
    NetcodeClient& AddClient(const std::string& payload) {
        auto& client = clients.emplace_back(std::make_unique<NetcodeClient>(options));
        client->Connect("127.0.0.1", server.Port(), BytesOf(payload));
        return *client;
    }

    /// Polls everyone until `done` holds; false after 10 s.
    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Checked before polling, so a condition that already holds passes without moving any
        // messages.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            server.Poll();
            for (auto& client : clients)
                client->Poll();
            // Gives packets and ENet's timers real time to advance between rounds.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    NetcodeServer server;
    TransportOptions options;
    std::vector<std::unique_ptr<NetcodeClient>> clients;
};

TEST(NetcodeTests, ApprovedClientsSeeEachOtherAndLateJoinersGetTheState) {
    Session session;
    NetcodeClient& a = session.AddClient("ok:alice");
    int connected = 0;
    Subscription onConnected = a.OnConnected.Subscribe([&] { ++connected; });
    std::vector<std::string> seenOnWriter;
    Subscription onChange = a.OnDictionaryChanged.Subscribe(
        [&](ClientId, DictionaryChange, const std::string& key, const Bytes&) { seenOnWriter.push_back(key); });
    // Waits for the object as well as the approval, because the local Spawn arrives after the
    // Welcome.
    ASSERT_TRUE(session.PollUntil([&] { return a.IsConnected() && a.Objects().size() == 1; }));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(a.Objects().begin()->second.userId, "alice");

    a.SetValue("selection", BytesOf("wall"));
    a.SubmitValue("position", {3, {1, 2, 3}});
    // Checked without polling: SetValue raises the change on the writer before it returns.
    EXPECT_EQ(seenOnWriter, std::vector<std::string>{"selection"});

    NetcodeClient& b = session.AddClient("ok:bob");
    std::optional<PoseValue> position;
    // Subscribed before the first poll, since the client would not keep a value that arrived
    // earlier.
    Subscription onValue = b.OnValue.Subscribe([&](ClientId, const std::string& key, PoseValue value) {
        if (key == "position")
            position = value;
    });
    // Waiting for the position is enough for the dictionary too: "selection" was written first,
    // and a newcomer gets the Spawn with the dictionary before the values.
    ASSERT_TRUE(session.PollUntil([&] { return b.Objects().size() == 2 && a.Objects().size() == 2 && position; }));
    const NetworkObject& alice = b.Objects().at(*a.LocalClientId());
    EXPECT_EQ(alice.userId, "alice");
    EXPECT_EQ(alice.dictionary.at("selection"), BytesOf("wall"));
    EXPECT_EQ(*position, (PoseValue{3, {1, 2, 3}}));
    EXPECT_GT(b.NetworkTime(), 0);

    a.RemoveValue("selection");
    // Looks at the other client's copy, so the removal must have gone through the server.
    ASSERT_TRUE(
        session.PollUntil([&] { return !b.Objects().at(*a.LocalClientId()).dictionary.contains("selection"); }));

    std::vector<std::string> despawned;
    Subscription onDespawn =
        b.OnDespawned.Subscribe([&](ClientId, const std::string& user) { despawned.push_back(user); });
    // The stopped client stays in the session, where polling it does nothing. The server sees the
    // disconnect and sends a Despawn to the client that remains.
    a.Stop();
    ASSERT_TRUE(session.PollUntil([&] { return b.Objects().size() == 1; }));
    EXPECT_EQ(despawned, std::vector<std::string>{"alice"});
}

TEST(NetcodeTests, RefusalAndLossReportDisconnectionAndDespawnAll) {
    Session session;
    NetcodeClient& refused = session.AddClient("stranger");
    int refusedLost = 0;
    Subscription a = refused.OnDisconnected.Subscribe([&] { ++refusedLost; });
    ASSERT_TRUE(session.PollUntil([&] { return refusedLost == 1; }));
    // Losing the connection also drops the transport, so the client could connect again.
    EXPECT_FALSE(refused.IsStarted());

    NetcodeClient& client = session.AddClient("ok:carl");
    int lost = 0, despawned = 0;
    Subscription b = client.OnDisconnected.Subscribe([&] {
        ++lost;
        // Checked inside the handler to pin the order: objects are despawned before OnDisconnected
        // is raised.
        EXPECT_TRUE(client.Objects().empty());
    });
    Subscription c = client.OnDespawned.Subscribe([&] { ++despawned; });
    ASSERT_TRUE(session.PollUntil([&] { return client.Objects().size() == 1; }));
    session.server.Stop();
    // The stopped server is still polled here, which returns at once; the client learns of the
    // loss from its own Poll.
    ASSERT_TRUE(session.PollUntil([&] { return lost == 1; }));
    EXPECT_EQ(despawned, 1);
}

TEST(NetcodeTests, AHostNameIsResolvedAndAnAddressThatCannotBeUsedIsNamed) {
    Session session;
    // Built by hand because AddClient connects to the numeric address and this test needs the host
    // name.
    NetcodeClient& named = *session.clients.emplace_back(std::make_unique<NetcodeClient>());
    named.Connect("localhost", session.server.Port(), BytesOf("ok:dora"));
    EXPECT_TRUE(session.PollUntil([&] { return named.IsConnected(); }));

    NetcodeClient client;
    // Returns the message of the error, or an empty string if Connect accepts the address. An
    // exception of another type escapes and fails the test.
    const auto failure = [&](const std::string& host) {
        try {
            // Nothing has to listen on port 4000, since Connect only starts the attempt. Each call
            // stops the one before.
            client.Connect(host, 4000, BytesOf("ok:x"));
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // The message joins host and port with a colon, which gives this text for port 4000.
    EXPECT_THAT(failure("2001:db8::1"), ::testing::HasSubstr("2001:db8::1:4000"));
    EXPECT_THAT(failure("2001:db8::1"), ::testing::HasSubstr("IPv6"));
    EXPECT_THAT(failure("[::ffff:127.0.0.1]"), ::testing::IsEmpty()) << "an IPv4 address written as IPv6 is reached";
    EXPECT_THAT(failure(""), ::testing::HasSubstr("No host"));
}

TEST(NetcodeTests, ASilentServerTimesOut) {
    // Limits both ENet's wait for an acknowledgement and the client's own wait for approval;
    // whichever ends first leads to the same loss.
    TransportOptions options{.timeout = 300ms};
    NetcodeClient client(options);
    int lost = 0;
    Subscription s = client.OnDisconnected.Subscribe([&] { ++lost; });
    // Nothing listens on this port of a server that never polls.
    Session silent(options);
    client.Connect("127.0.0.1", silent.server.Port(), BytesOf("ok:x"));
    // Keeps the test from hanging if the loss is not reported. The loop is written out because
    // PollUntil would poll the server as well.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (lost == 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(lost, 1);
}

TEST(NetcodeTests, OnlyTheOwnerWritesItsObject) {
    Session session;
    NetcodeClient& a = session.AddClient("ok:a");
    NetcodeClient& b = session.AddClient("ok:b");
    ASSERT_TRUE(session.PollUntil([&] { return a.Objects().size() == 2 && b.Objects().size() == 2; }));
    // Changing another's object locally is not possible through the API; a forged owner is rewritten by the server.
    b.SetValue("micInput", Bytes(4, std::byte{1}));
    // The writer applied its change at once, so the wait is for the copy that the server forwards
    // to the other client.
    ASSERT_TRUE(session.PollUntil([&] { return a.Objects().at(*b.LocalClientId()).dictionary.contains("micInput"); }));
    // The same key must not have appeared on the receiver's own object.
    EXPECT_FALSE(a.Objects().at(*a.LocalClientId()).dictionary.contains("micInput"));
}

TEST(NetcodeTests, MalformedPacketsAreDropped) {
    const Bytes good = Encode(DictionarySet{7, "selection", BytesOf("abc")});
    ASSERT_TRUE(Decode(good));
    // Cuts the packet at every length from 0 to one byte short; each cut must be refused rather
    // than read past its end.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Decode(std::span(good).first(length))) << length;
    Bytes trailing = good;
    trailing.push_back(std::byte{0});
    // A packet must be used up exactly, so one extra byte after a valid message is refused.
    EXPECT_FALSE(Decode(trailing));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Encode writes these values without complaint, which lets the test show that Decode refuses
    // numbers that are not finite.
    EXPECT_FALSE(Decode(Encode(Value{1, "position", {3, {0, nan, 0}}})));
    EXPECT_FALSE(Decode(Encode(Value{1, "rotation", {4, {0, 0, 0, INFINITY}}})));
    // One byte over the limit, the smallest key that must be refused.
    EXPECT_FALSE(Decode(Encode(DictionarySet{1, std::string(k_MaxKey + 1, 'k'), {}})));
    EXPECT_FALSE(Decode(Encode(Hello{Bytes(k_MaxPayload + 1)})));
    // The escape ends before the "g", which is no hexadecimal digit, so the first byte is 9. The
    // span also covers the literal's terminating zero.
    EXPECT_FALSE(Decode(std::as_bytes(std::span("\x09garbage"))));

    // A length near the top of its range must not wrap the bounds check.
    Bytes huge = Encode(DictionaryRemove{1, "k"});
    // Makes the length 4294967295. Added to an offset of 9 in 32 bits it would wrap to 8 and look
    // as if it fitted.
    huge[5] = huge[6] = huge[7] = huge[8] = std::byte{0xff};
    EXPECT_FALSE(Decode(huge));

    // Includes an entry with an empty value, which must survive the round trip as an entry.
    const Spawn spawn{2, "u", {{"a", BytesOf("1")}, {"b", {}}}};
    EXPECT_EQ(Decode(Encode(spawn)), Message(spawn));
}

TEST(NetcodeTests, SixteenClientsConvergeWhenPacketsAreLost) {
    // Session hands the options to the server and to every client, so packets are dropped in both
    // directions.
    Session session({.dropIncoming = 0.05});
    constexpr int k_Clients = 16;
    for (int i = 0; i < k_Clients; ++i)
        session.AddClient("ok:user" + std::to_string(i));
    // Every client must see all 16 objects, its own among them, which also means that each has its
    // id for the code below.
    ASSERT_TRUE(session.PollUntil([&] {
        return std::ranges::all_of(session.clients, [](auto& c) { return c->Objects().size() == k_Clients; });
    }));

    // Everyone moves a few times; only the last pose counts.
    std::map<std::pair<ClientId, ClientId>, PoseValue> seen;
    std::vector<Subscription> subscriptions;
    for (auto& client : session.clients) {
        // Stores the latest value for each pair of receiver and owner, so a later step replaces an
        // earlier one.
        subscriptions.push_back(client->OnValue.Subscribe(
            [&seen, me = *client->LocalClientId()](ClientId owner, const std::string&, PoseValue value) {
                seen[{me, owner}] = value;
            }));
    }
    for (int step = 1; step <= 5; ++step) {
        for (auto& client : session.clients)
            client->SubmitValue("position", {3, {float(*client->LocalClientId()), float(step), 0}});
        session.server.Poll();
    }
    ASSERT_TRUE(session.PollUntil([&] {
        for (const auto& [key, value] : seen) {
            if (value.v[1] != 5)
                return false;
        }
        // Each of the 16 clients hears from the 15 others but not from itself, so 240 pairs are
        // expected. Since values arrive in order, step 5 is the last for each pair even if packets
        // had to be sent again.
        return seen.size() == k_Clients * (k_Clients - 1);
    }));
}

} // namespace
} // namespace Quarn::Netcode
