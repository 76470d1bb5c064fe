/*
 * Tests the voice client, relay and packet format together over real loopback connections, with
 * sound fed and read by hand instead of by audio devices. Most tests build a Room, which owns a
 * relay and its clients; its Join takes a client through login and join, Run carries tone frames
 * from the speakers to every listener and keeps the output, and Strength, Peak and SilentFrames
 * judge what was heard. Little moves in the relay or in a client's events unless something polls
 * them, so waits go through PollUntil or a test's own loop. Some tests poll the relay from a
 * second thread, and then leave the Room's polling alone.
 */
#include "engine/voice/VoiceClient.h"
#include "engine/voice/VoiceMessage.h"
#include "engine/voice/VoiceRelay.h"

#include "engine/netcode/EnetHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

namespace Quarn::Voice {
namespace {

using namespace std::chrono_literals;

/// Tokens of the form "action:participant:channel", the last for joins followed by ":muted" or ":open".
std::optional<VoiceGrant> ReadToken(const std::string& token) {
    // "join:a:P:muted" becomes a join of a to channel P, muted; "login:a" leaves the channel empty
    // and the mute off.
    std::vector<std::string> parts;
    std::stringstream stream(token);
    for (std::string part; std::getline(stream, part, ':');)
        parts.push_back(part);
    // Without a participant there is nothing to grant, so "t" or an empty token is refused.
    if (parts.size() < 2)
        return std::nullopt;
    const std::map<std::string, VoiceGrant::Action> actions{{"login", VoiceGrant::Action::Login},
                                                            {"join", VoiceGrant::Action::Join},
                                                            {"mute", VoiceGrant::Action::Mute},
                                                            {"unmute", VoiceGrant::Action::Unmute}};
    const auto action = actions.find(parts[0]);
    if (action == actions.end())
        return std::nullopt;
    return VoiceGrant{action->second, parts[1], parts.size() > 2 ? parts[2] : "",
                      parts.size() > 3 && parts[3] == "muted"};
}

/// The next 20 ms of a 440 Hz tone at half of full scale.
std::vector<float> ToneFrame(long& phase) {
    // The caller keeps `phase` from frame to frame. A frame holds 440 * 0.02 = 8.8 periods, so
    // starting each at 0 would put a jump at every border.
    std::vector<float> tone(k_FrameSamples);
    for (float& s : tone)
        s = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * double(phase++) / 48000.0));
    return tone;
}

/// The frames of 20 ms of a recording that are silent, from `from` frames on.
int SilentFrames(std::span<const float> samples, size_t from = 0) {
    int silent = 0;
    // The threshold of 0.05 is a tenth of the tone's peak, and a frame counts only if all of its
    // 960 samples stay below it; the tone's own zero crossings do not make a frame silent. An
    // incomplete frame at the end is not counted.
    for (size_t at = from * k_FrameSamples; at + k_FrameSamples <= samples.size(); at += k_FrameSamples)
        silent += std::ranges::all_of(samples.subspan(at, k_FrameSamples), [](float s) { return std::abs(s) < 0.05f; });
    return silent;
}

/// A relay and the clients that talk through it, with 440 Hz for whoever speaks.
struct Room {
    // Starting without a port takes a free one, so tests that run side by side do not collide.
    Room() : relay(ReadToken) { relay.Start(); }

    VoiceClient& Join(const std::string& id, bool muted, double drop = 0,
                      std::chrono::milliseconds timeout = VoiceClient::Options{}.timeout) {
        // Held by pointer, so the reference returned stays valid when later joins make the vector
        // grow.
        auto& client = *clients.emplace_back(std::make_unique<VoiceClient>(
            VoiceClient::Options{.useAudioDevices = false, .dropIncoming = drop, .timeout = timeout}));
        std::optional<bool> loggedIn, joined;
        client.Login(id, "udp://127.0.0.1:" + std::to_string(relay.Port()), "login:" + id,
                     [&](bool ok) { loggedIn = ok; });
        EXPECT_TRUE(PollUntil([&] { return loggedIn.has_value(); }));
        client.JoinChannel("P", "join:" + id + ":P:" + (muted ? "muted" : "open"), [&](bool ok) {
            joined = ok;
            // Nobody has been added before the completion.
            EXPECT_EQ(client.FindParticipant(id), nullptr);
        });
        // This waits for the client to see itself only. Others may not have heard of it yet, so
        // tests that need that wait for it separately.
        EXPECT_TRUE(PollUntil([&] { return joined.has_value() && client.FindParticipant(id); }));
        return client;
    }

    /// Runs `frames` of 20 ms: the speakers say their tone, everyone's output is kept.
    void Run(int frames, const std::set<VoiceClient*>& speakers) {
        for (int f = 0; f < frames; ++f) {
            std::vector<float> tone(k_FrameSamples);
            // `phase` belongs to the Room, so the tone goes on unbroken from one Run to the next.
            // All speakers share it.
            for (int i = 0; i < k_FrameSamples; ++i, ++phase)
                tone[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * phase / 48000.0));
            const std::vector<float> silence(k_FrameSamples);
            for (auto& client : clients)
                client->FeedCapture(speakers.contains(client.get()) ? tone : silence);
            // Over loopback a packet can be read as soon as it is sent, so a few rounds carry each frame from the
            // speaker through the relay to every listener, however seldom this thread is run.
            const auto until = std::chrono::steady_clock::now() + 5ms;
            for (int round = 0; round < 4 || std::chrono::steady_clock::now() < until; ++round)
                PollAll();
            // One frame is read for each one fed, so over time a listener's buffer neither grows
            // nor runs dry by the test's own doing.
            for (auto& client : clients) {
                std::vector<float> out(k_FrameSamples);
                client->ReadOutput(out);
                // Output piles up over all runs of a Room, which is why the measurements look only
                // at its end.
                auto& kept = outputs[client.get()];
                kept.insert(kept.end(), out.begin(), out.end());
            }
        }
    }

    void PollAll() {
        relay.Poll();
        for (auto& client : clients)
            client->Poll();
        // The pause gives the clients' own threads time to move sound between two rounds.
        std::this_thread::sleep_for(200us);
    }

    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The condition is tested before the first poll, so one that already holds costs nothing;
        // one that never holds gives false after 10 s instead of hanging the test.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            PollAll();
        }
        return true;
    }

    /// The strength of a frequency in the last `seconds` of a client's output.
    double Strength(VoiceClient& client, double frequency, double seconds = 0.4) {
        const auto& samples = outputs[&client];
        const size_t n = std::min(samples.size(), size_t(seconds * 48000));
        double re = 0, im = 0;
        // Correlating with both a cosine and a sine makes the result independent of where in its
        // period the tone starts. The default 0.4 s holds whole periods of both tested
        // frequencies, 176 at 440 Hz and 400 at 1000 Hz, so one does not leak into the other.
        for (size_t i = samples.size() - n; i < samples.size(); ++i) {
            const double angle = 2 * std::numbers::pi * frequency * i / 48000.0;
            re += samples[i] * std::cos(angle);
            im += samples[i] * std::sin(angle);
        }
        // The factor 2 / n turns the sum into an amplitude: the tone as it is fed measures 0.5. A
        // client without output measures 0.
        return n ? 2 * std::hypot(re, im) / n : 0;
    }

    double Peak(VoiceClient& client, double seconds = 0.4) {
        const auto& samples = outputs[&client];
        double peak = 0;
        // With less output than asked for, the window shrinks to what there is, so the start index
        // cannot go below 0.
        for (size_t i = samples.size() - std::min(samples.size(), size_t(seconds * 48000)); i < samples.size(); ++i)
            peak = std::max(peak, double(std::abs(samples[i])));
        return peak;
    }

    // Declared before the clients and so destroyed after them: the relay is still there while they
    // shut down.
    VoiceRelay relay;
    std::vector<std::unique_ptr<VoiceClient>> clients;
    std::map<VoiceClient*, std::vector<float>> outputs;
    long phase = 0;
};

// Goes through three states in one call: a muted for everybody, a unmuted by token, and a muted
// locally by b. Each is checked by what b hears.
TEST(VoiceTests, MutedForAllIsSilentAndAnUnmutedToneArrives) {
    Room room;
    VoiceClient& a = room.Join("a", true);
    VoiceClient& b = room.Join("b", true);
    // b joined after a, and a hears of it only through a later presence.
    ASSERT_TRUE(room.PollUntil([&] { return a.FindParticipant("b") && b.FindParticipant("a"); }));
    EXPECT_TRUE(b.FindParticipant("a")->mutedForAll);

    room.Run(25, {&a});
    // Exactly 0, not merely quiet: nothing of a's speech may be sent, let alone played.
    EXPECT_EQ(room.Peak(b), 0);
    EXPECT_FALSE(a.IsCapturing()) << "a microphone that nobody may hear stays closed";
    EXPECT_EQ(a.CaptureLevel(), 0);
    EXPECT_EQ(b.CaptureLevel(), 0);

    // Only a token for that very change works.
    std::optional<bool> forged, unmuted;
    a.SetMutedForAll("a", false, "unmute:b:P", [&](bool ok) { forged = ok; });
    a.SetMutedForAll("a", false, "unmute:a:P", [&](bool ok) { unmuted = ok; });
    // The answer goes to a and the presence to b over separate connections, so having the one does
    // not mean that the other has arrived.
    ASSERT_TRUE(room.PollUntil([&] { return forged && unmuted && !b.FindParticipant("a")->mutedForAll; }));
    EXPECT_FALSE(*forged);
    EXPECT_TRUE(*unmuted);

    // 40 frames are 0.8 s, and Strength looks at the last 0.4 s, which leaves the first half for
    // the sound to get going.
    room.Run(40, {&a});
    EXPECT_TRUE(a.IsCapturing());
    EXPECT_GT(a.CaptureLevel(), 0);
    EXPECT_GT(room.Strength(b, 440), 0.2);
    EXPECT_LT(room.Strength(b, 1000), 0.05);
    EXPECT_GT(b.FindParticipant("a")->energy, 0);
    EXPECT_EQ(room.Peak(a), 0) << "nobody hears themselves";

    b.SetLocalMute("a", true);
    // 10 frames are 0.2 s, just the window given to Peak, so nothing played before the local mute
    // is measured.
    room.Run(10, {&a});
    EXPECT_EQ(room.Peak(b, 0.2), 0);
    EXPECT_EQ(b.CaptureLevel(), 0);
}

TEST(VoiceTests, ParticipantsComeAndGoAndARefusedLoginFails) {
    Room room;
    VoiceClient& a = room.Join("a", false);
    std::vector<std::string> added, removed;
    // Subscribed after a has joined, so a's own arrival is not among those counted.
    Subscription s1 = a.OnParticipantAdded.Subscribe([&](const std::string& id) { added.push_back(id); });
    Subscription s2 = a.OnParticipantRemoved.Subscribe([&](const std::string& id) { removed.push_back(id); });
    VoiceClient& b = room.Join("b", false);
    ASSERT_TRUE(room.PollUntil([&] { return added.size() == 1; }));
    EXPECT_EQ(added[0], "b");
    b.LeaveChannel();
    // b left without disconnecting; the relay tells a of it all the same.
    ASSERT_TRUE(room.PollUntil([&] { return removed.size() == 1; }));
    EXPECT_EQ(b.FindParticipant("b"), nullptr);

    VoiceClient stranger({.useAudioDevices = false});
    std::optional<bool> result;
    // The token is valid in itself but names another participant than the login does, and the
    // relay refuses that.
    stranger.Login("c", "udp://127.0.0.1:" + std::to_string(room.relay.Port()), "login:someone-else",
                   [&](bool ok) { result = ok; });
    ASSERT_TRUE(room.PollUntil([&] {
        // The stranger is not among the room's clients, so PollAll does not reach it and the wait
        // has to poll it.
        stranger.Poll();
        return result.has_value();
    }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(stranger.State(), LoginState::LoggedOut);

    // Each failure names its cause and the address, never the token.
    for (const auto& [address, cause] : std::vector<std::pair<std::string, std::string>>{
             {"udp://nowhere", "is not of the form udp://host:port"},
             {"udp://[2001:db8::1]:4000", "udp://[2001:db8::1]:4000: [2001:db8::1] has only IPv6 addresses"},
             {"udp://127.0.0.1:port", "has no valid port"}}) {
        std::optional<bool> failed;
        stranger.Login("c", address, "login:c", [&](bool ok) { failed = !ok; });
        // Read without a poll in between: a bad address must fail the request within Login itself.
        EXPECT_EQ(failed, true) << address;
        EXPECT_THAT(stranger.LastError(), ::testing::HasSubstr(cause));
    }
    EXPECT_THAT(stranger.LastError(), ::testing::Not(::testing::HasSubstr("login:c")));

    // A host name is resolved.
    std::optional<bool> named;
    // The same client has failed four times by now, once by its token and three times by its
    // address, and must still be able to log in.
    stranger.Login("c", "udp://localhost:" + std::to_string(room.relay.Port()), "login:c",
                   [&](bool ok) { named = ok; });
    ASSERT_TRUE(room.PollUntil([&] {
        stranger.Poll();
        return named.has_value();
    }));
    EXPECT_TRUE(*named) << stranger.LastError();
}

TEST(VoiceTests, AfterAStallTheNewestFramesArePlayedNotASecondOfOldOnes) {
    Room room;
    VoiceClient& a = room.Join("a", false);
    VoiceClient& b = room.Join("b", true);
    ASSERT_TRUE(room.PollUntil([&] { return b.FindParticipant("a"); }));
    // b's loudspeaker stalls while a says 1.2 s.
    std::vector<float> tone(k_FrameSamples);
    for (int i = 0; i < k_FrameSamples; ++i)
        tone[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * i / 48000.0));
    // The same frame is fed 60 times, so the tone jumps at the borders; that does no harm here,
    // where only sound or silence is told apart.
    for (int f = 0; f < 60; ++f) {
        a.FeedCapture(tone);
        for (int round = 0; round < 4; ++round)
            room.PollAll();
    }
    // Sound travels unreliably, so 55 of the 60 frames are enough.
    ASSERT_TRUE(room.PollUntil([&] { return b.FramesReceived() >= 55; })) << b.FramesReceived();
    // The last of them, still on their way, land before the loudspeaker comes back.
    const auto settled = std::chrono::steady_clock::now() + 100ms;
    // Used as a wait of 100 ms that goes on polling.
    ASSERT_TRUE(room.PollUntil([&] { return std::chrono::steady_clock::now() > settled; }));
    int sounding = 0;
    // 75 reads are 1.5 s, more than the 1.2 s that were said, so whatever b still holds has to
    // come out. Had it kept everything, well over 50 reads would sound.
    for (int f = 0; f < 75; ++f) {
        std::vector<float> out(k_FrameSamples);
        b.ReadOutput(out);
        sounding += std::ranges::any_of(out, [](float s) { return std::abs(s) > 0.05f; });
    }
    EXPECT_GT(sounding, 0);
    EXPECT_LE(sounding, 16) << "what is played after the stall is at most a fifth of a second behind";
}

/// A relay of a test's own making that announces far more participants than a channel holds, before and after the
/// join's answer.
TEST(VoiceTests, TheRosterStopsAtItsLimitHoweverManyParticipantsTheRelayAnnounces) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // A bare host instead of a VoiceRelay, since the real one would not announce participants that
    // never joined.
    Netcode::EnetHost relay(&address, 4, 0, 2);
    const int port = relay.get()->address.port;
    VoiceClient client({.useAudioDevices = false});
    std::optional<bool> loggedIn, joined;
    client.Login("me", "udp://127.0.0.1:" + std::to_string(port), "t", [&](bool ok) { loggedIn = ok; });
    // Set on connecting. A command can only arrive after that, so the sends below have a peer.
    ENetPeer* peer = nullptr;
    const auto flood = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            Netcode::EnetHost::Send(peer, Encode(Presence{"p" + std::to_string(i), true, true}), k_ControlChannel,
                                    true);
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // `joined` has three states: empty before the join is asked for, false while it is under way,
    // true once it has succeeded.
    while (joined != true && std::chrono::steady_clock::now() < deadline) {
        ENetEvent event;
        while (enet_host_service(relay.get(), &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                peer = event.peer;
            if (event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            const auto message = Decode(std::as_bytes(std::span(event.packet->data, event.packet->dataLength)));
            enet_packet_destroy(event.packet);
            const auto* command = message ? std::get_if<Command>(&*message) : nullptr;
            if (!command)
                continue;
            if (command->request == Request::Join) {
                // Before the answer: the newcomer, a gone one and a flood.
                Netcode::EnetHost::Send(peer, Encode(Presence{"me", true, true}), k_ControlChannel, true);
                Netcode::EnetHost::Send(peer, Encode(Presence{"gone", true, true}), k_ControlChannel, true);
                // The departure arrives before the join is complete, while presences are still
                // being kept back. It has to cancel the arrival kept for "gone".
                Netcode::EnetHost::Send(peer, Encode(Presence{"gone", false, true}), k_ControlChannel, true);
                flood(0, int(k_MaxRoster) * 2);
            }
            // Every command is granted whatever its token, as this test is about the roster alone.
            Netcode::EnetHost::Send(peer, Encode(Reply{command->requestId, true}), k_ControlChannel, true);
            if (command->request == Request::Join)
                flood(int(k_MaxRoster) * 2, int(k_MaxRoster) * 2 + 100);
        }
        client.Poll();
        if (loggedIn == true && !joined && client.State() == LoginState::LoggedIn) {
            // Marks the join as asked for, so that later rounds of the loop do not ask again.
            joined = false;
            client.JoinChannel("P", "t", [&](bool ok) { joined = ok; });
        }
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(joined, true);
    // The last 100 presences were sent behind the answer; at least half a second of polling lets
    // them come in.
    for (int i = 0; i < 500; ++i) {
        enet_host_flush(relay.get());
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(client.FindParticipant("me"));
    EXPECT_FALSE(client.FindParticipant("gone")) << "an early departure is not an arrival";
    int known = 0;
    // The names run from p0 to p611, 512 announced before the answer and 100 after it.
    for (int i = 0; i < int(k_MaxRoster) * 2 + 100; ++i)
        known += client.FindParticipant("p" + std::to_string(i)) != nullptr;
    // "me" takes one of the 256 places, which leaves 255 for the flood.
    EXPECT_EQ(known + 1, int(k_MaxRoster));
}

TEST(VoiceTests, ARelayThatGoesAwayLogsTheClientOutOfItsChannel) {
    Room room;
    // With a timeout of 1 s instead of the default 5 s the loss is noticed well within the 10 s
    // that PollUntil allows.
    VoiceClient& a = room.Join("a", false, 0, 1s);
    std::vector<LoginState> states;
    Subscription s = a.OnLoginStateChanged.Subscribe([&](LoginState state) { states.push_back(state); });
    room.relay.Stop();
    ASSERT_TRUE(room.PollUntil([&] { return a.State() == LoginState::LoggedOut; }));
    // One event, not several: the loss is reported once, however often the client is polled
    // afterwards.
    EXPECT_EQ(states, std::vector{LoginState::LoggedOut});
    EXPECT_EQ(a.FindParticipant("a"), nullptr);
    bool refused = false;
    // Without a connection the request must fail within the call, as no answer could ever come.
    a.SetMutedForAll("a", true, "mute:a:P", [&](bool ok) { refused = !ok; });
    EXPECT_TRUE(refused);
}

TEST(VoiceTests, SpeechStaysContinuousWhenPacketsAreLost) {
    Room room;
    // The loss is set on the clients, not on the relay, so a's sound reaches the relay and then
    // goes missing on its way into b.
    VoiceClient& a = room.Join("a", false, 0.05);
    VoiceClient& b = room.Join("b", false, 0.05);
    ASSERT_TRUE(room.PollUntil([&] { return b.FindParticipant("a"); }));
    room.Run(100, {&a});
    // After the jitter buffer fills, no 20 ms of the output falls silent.
    EXPECT_EQ(SilentFrames(room.outputs[&b], 10), 0);
    EXPECT_GT(room.Strength(b, 440, 1.0), 0.2);
}

TEST(VoiceTests, SoundGoesBetweenTheDevicesAndTheRelayHoweverSeldomTheClientsArePolled) {
    Room room;
    VoiceClient& a = room.Join("a", false);
    VoiceClient& b = room.Join("b", true);
    ASSERT_TRUE(room.PollUntil([&] { return b.FindParticipant("a"); }));
    // A second of a's microphone and of b's loudspeaker, by the clock, and no poll of either client meanwhile.
    std::vector<float> heard;
    {
        // The relay is polled here and nowhere else while this thread lives, since the main thread
        // calls neither PollAll nor PollUntil. The end of the block stops and joins it.
        const std::jthread relay([&room](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms))
                room.relay.Poll();
        });
        long phase = 0;
        for (int f = 0; f < 50; ++f) {
            a.FeedCapture(ToneFrame(phase));
            // Paced by the clock, a frame each 20 ms, as devices would do it. A burst would be cut
            // down to the newest frames by the client's buffer.
            std::this_thread::sleep_for(20ms);
            std::vector<float> out(k_FrameSamples);
            b.ReadOutput(out);
            heard.insert(heard.end(), out.begin(), out.end());
        }
    }
    // Five of the 50 frames may be lost or still on their way.
    EXPECT_GE(b.FramesReceived(), 45u);
    EXPECT_EQ(SilentFrames(std::span(heard).last(25 * k_FrameSamples)), 0) << "of the last 25 frames";
}

/// How often this process's threads of a name have gone to sleep and been woken, added up.
long Wakeups(const std::string& name) {
    long wakeups = 0;
    // Linux keeps a directory for each thread here, with its name in `comm` and its counters in
    // `status`.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                wakeups += std::stol(line.substr(line.find(':') + 1));
    }
    return wakeups;
}

TEST(VoiceTests, AQuietCallLeavesTheConnectionsThreadAsleepWhileSoundStillGoesAtOnce) {
    Room room;
    VoiceClient& a = room.Join("a", false);
    VoiceClient& b = room.Join("b", true);
    ASSERT_TRUE(room.PollUntil([&] { return b.FindParticipant("a"); }));
    // Declared after the room, so it is stopped and joined before the relay it polls is destroyed.
    const std::jthread relay([&room](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms))
            room.relay.Poll();
    });
    // Two seconds in which nobody speaks: the connections keep up their pings, a few a second each.
    const long before = Wakeups("voice");
    std::this_thread::sleep_for(2s);
    // 40 wakeups in 2 s are 10 a second for each of the two threads. A thread that looked for work
    // every millisecond would come to about 2000.
    EXPECT_LT(Wakeups("voice") - before, 40) << "for the two clients' threads";
    // Then a frame goes through the relay within a few milliseconds.
    long phase = 0;
    // Taken before the frame is fed, or a quick arrival could be missed.
    const uint64_t received = b.FramesReceived();
    const auto start = std::chrono::steady_clock::now();
    a.FeedCapture(ToneFrame(phase));
    // Neither client is polled here, so the frame has to travel on their own threads. The limit of
    // 1 s turns a lost frame into a failure below instead of an endless loop.
    while (b.FramesReceived() == received && std::chrono::steady_clock::now() - start < 1s)
        std::this_thread::sleep_for(100us);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(VoiceTests, ALoudspeakerThatRunsFasterThanTheSendersMicrophoneFillsInRatherThanFallingSilent) {
    Room room;
    VoiceClient& a = room.Join("a", false);
    VoiceClient& b = room.Join("b", true);
    ASSERT_TRUE(room.PollUntil([&] { return b.FindParticipant("a"); }));
    // b's loudspeaker takes 16 frames in the time that a's microphone gives 15: its buffer runs dry again and again.
    std::vector<float> heard;
    long phase = 0;
    for (int f = 0; f < 150; ++f) {
        const uint64_t received = b.FramesReceived();
        a.FeedCapture(ToneFrame(phase));
        // Each frame has arrived before b reads, so a shortage comes from the extra reads alone
        // and not from delays.
        ASSERT_TRUE(room.PollUntil([&] { return b.FramesReceived() > received; }));
        // The second read falls on f = 14, 29 and so on up to 149: ten extra reads, 160 for 150
        // frames fed.
        for (int read = 0; read < (f % 15 == 14 ? 2 : 1); ++read) {
            std::vector<float> out(k_FrameSamples);
            b.ReadOutput(out);
            heard.insert(heard.end(), out.begin(), out.end());
        }
    }
    EXPECT_EQ(SilentFrames(heard, 10), 0) << "of " << heard.size() / k_FrameSamples << " frames";
}

TEST(VoiceTests, MalformedPacketsAreDropped) {
    // 24 bytes: 1 for the kind, 4 + 1 for the id, 4 for the sequence and 4 + 10 for the sound.
    // Each shorter length, from 0 to 23, must be refused.
    const Bytes good = Encode(Audio{"a", 7, Bytes(10, std::byte{1})});
    ASSERT_TRUE(Decode(good));
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Decode(std::span(good).first(length))) << length;
    // One byte over the limit. Encode writes it without complaint, so the refusal is Decode's.
    EXPECT_FALSE(Decode(Encode(Audio{"a", 1, Bytes(k_MaxOpusFrame + 1)})));
    EXPECT_FALSE(Decode(Encode(Command{Request::Login, 1, std::string(k_MaxId + 1, 'x'), "", false})));
    Bytes badRequest = Encode(Command{Request::Login, 1, "a", "t", false});
    // Byte 0 is the kind and byte 1 the request; requests run from 1 to 4.
    badRequest[1] = std::byte{9};
    EXPECT_FALSE(Decode(badRequest));
}

} // namespace
} // namespace Quarn::Voice
