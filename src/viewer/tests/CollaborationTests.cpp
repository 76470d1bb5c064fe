#include "app/shell/avatars/UserUIController.h"
#include "app/state/UIStateManager.h"
#include "collaboration/matchmaker/MatchmakerManager.h"
#include "collaboration/voice/VoiceParticipant.h"
#include "engine/netcode/NetcodeClient.h"
#include "engine/voice/VoiceClient.h"
#include "engine/widgets/Picture.h"
#include "support/base/TempFolder.h"
#include "support/viewer/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <thread>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// Ben, in the same room as the viewer's user: his own matchmaker client, game-session client and voice client, as
/// another viewer would have them, and a voice that the test feeds and listens to.
struct Ben {
    explicit Ben(TestServices& services)
        : manager([endpoint = "http://" + services.projectServer.Endpoint()](
                      bool) { return std::make_unique<MatchmakerPlayerClient>(endpoint); },
                  mainThread),
          voice({.useAudioDevices = false}) {
        manager.Connect(services.accounts.IssueToken("ben"), false);
        subscriptions += manager.OnNetcodeAllocation.Subscribe([this](const std::optional<NetcodeServerInfo>& info) {
            if (info) {
                const auto bytes = std::as_bytes(std::span(info->SessionId));
                client.Connect(info->IP, info->Port, Netcode::Bytes(bytes.begin(), bytes.end()));
            }
        });
        subscriptions += manager.OnRoomIdentity.Subscribe([this] { inRoom = true; });
    }

    void Join(const std::string& roomId) {
        manager.MonitorRooms({roomId});
        manager.JoinRoom(roomId);
    }

    /// Logs in to voice and joins the room's channel unmuted.
    void StartVoice() {
        manager.RequestLoginCredentialsAsync([this](const Task<VoiceLoginCredentials>& login) {
            const VoiceLoginCredentials& credentials = login.Get();
            voice.Login(credentials.AccountId, credentials.ServerAddress, credentials.AccessToken, [this](bool ok) {
                ASSERT_TRUE(ok) << voice.LastError();
                manager.RequestChannelCredentialsAsync(false, [this](const Task<VoiceChannelCredentials>& channel) {
                    voice.JoinChannel(channel.Get().ChannelId, channel.Get().AccessToken,
                                      [](bool ok) { ASSERT_TRUE(ok); });
                });
            });
        });
    }

    /// One frame's worth: the matchmaker's events, the game session (with a pose that keeps moving) and 20 ms of
    /// voice each way.
    void Pump() {
        for (auto& job : mainThread->TakeAll())
            job();
        client.Poll();
        if (client.IsConnected()) {
            x += 0.5f;
            client.SubmitValue("position", Netcode::PoseValue{3, {x, 1.6f, 0, 0}});
        }
        Say();
        voice.Poll();
        // As a loudspeaker would, at the pace at which the sound arrives.
        for (; played < voice.FramesReceived(); ++played)
            Listen();
    }

    /// Until told to stop, on a thread of its own while the viewer runs by its own clock: Ben stands still, and his
    /// microphone and loudspeaker take 20 ms each 20 ms, as a sound card's would.
    void TalkByTheClock(const std::stop_token& stop) {
        const auto start = std::chrono::steady_clock::now();
        for (long frames = 0; !stop.stop_requested(); std::this_thread::sleep_for(2ms)) {
            for (auto& job : mainThread->TakeAll())
                job();
            client.Poll();
            voice.Poll();
            for (const long due = (std::chrono::steady_clock::now() - start) / 20ms; frames < due; ++frames) {
                Say();
                Listen();
            }
        }
    }

    /// 20 ms of his tone, or of silence.
    void Say() {
        std::vector<float> sound(Voice::k_FrameSamples);
        for (float& s : sound)
            s = speaking ? 0.5f * float(std::sin(2 * std::numbers::pi * 660 * double(phase++) / 48000)) : 0;
        voice.FeedCapture(sound);
    }
    void Listen() {
        std::vector<float> heard(Voice::k_FrameSamples);
        voice.ReadOutput(heard);
        output.insert(output.end(), heard.begin(), heard.end());
    }

    /// Ada's level as her viewer shares it in the game session, if it has shared one.
    std::optional<float> LevelOfAda() const {
        for (const auto& [owner, object] : client.Objects()) {
            const auto level = object.dictionary.find("micInput");
            if (object.userId == "ada" && level != object.dictionary.end() && level->second.size() == 4) {
                uint32_t bits = 0;
                for (int i = 0; i < 4; ++i)
                    bits |= std::to_integer<uint32_t>(level->second[i]) << (8 * i);
                return std::bit_cast<float>(bits);
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<WorkQueue> mainThread = std::make_shared<WorkQueue>();
    MatchmakerManager manager;
    Netcode::NetcodeClient client;
    Voice::VoiceClient voice;
    bool inRoom = false;
    bool speaking = false;
    float x = 0;
    long phase = 0;
    uint64_t played = 0;
    std::vector<float> output;
    Subscriptions subscriptions;
};

/// The strength of one frequency in the last `seconds` of a recording, 1 for a full-scale sine.
double Strength(const std::vector<float>& samples, double frequency, double seconds = 0.4) {
    const size_t count = std::min(samples.size(), size_t(seconds * 48000));
    double re = 0, im = 0;
    for (size_t i = samples.size() - count; i < samples.size(); ++i) {
        const double angle = 2 * std::numbers::pi * frequency * double(i) / 48000;
        re += samples[i] * std::cos(angle);
        im += samples[i] * std::sin(angle);
    }
    return count == 0 ? 0 : 2 * std::hypot(re, im) / double(count);
}

/// The samples that SDL's disk audio driver has played into a file.
std::vector<float> Recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

/// Whether a recording carries the tone, well above another frequency. A loaded machine leaves gaps between the
/// frames, which weaken the tone but spread their own sound thinly.
::testing::AssertionResult Hears(const std::vector<float>& samples, double frequency) {
    const double tone = Strength(samples, frequency), other = Strength(samples, 1000);
    if (tone > 0.03 && tone > 5 * other)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "strength " << tone << " at " << frequency << " Hz, " << other
                                         << " at 1000 Hz";
}

/// Whether the last second of a recording carries the tone whole: every 20 ms of it sounds, near the half of full
/// scale at which it is said. A skip or a filled-in frame is no gap, although it moves the tone's phase.
::testing::AssertionResult HearsWhole(const std::vector<float>& samples, double frequency) {
    if (samples.size() < 48000)
        return ::testing::AssertionFailure() << "only " << samples.size() << " samples";
    int faint = 0;
    for (size_t at = samples.size() - 48000; at + Voice::k_FrameSamples <= samples.size();
         at += Voice::k_FrameSamples) {
        const auto frame = std::span(samples).subspan(at, Voice::k_FrameSamples);
        faint += std::abs(std::ranges::max(frame, {}, [](float s) { return std::abs(s); })) < 0.25f;
    }
    if (faint > 0)
        return ::testing::AssertionFailure() << faint << " of the last 50 frames of 20 ms are faint or silent";
    return Hears(samples, frequency);
}

/// Ada's microphone hears a 440 Hz tone and her loudspeaker plays into a file, through SDL's disk audio driver; the
/// sound devices open and close as they would on a desk.
class Collaboration : public ::testing::Test {
protected:
    Collaboration() : Collaboration(LocalServicesOptions{}) {}
    explicit Collaboration(const LocalServicesOptions& options) : session(options) {
        std::ofstream tone(folder.Path() / "microphone.raw", std::ios::binary);
        for (int i = 0; i < 48000 * 120; ++i) {
            const float s = 0.5f * float(std::sin(2 * std::numbers::pi * 440 * i / 48000.0));
            tone.write(reinterpret_cast<const char*>(&s), sizeof s);
        }
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (folder.Path() / "microphone.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder.Path() / "loudspeaker.raw").c_str(), 1);
    }

    void Open(const std::vector<std::string>& names = {"Tower"}) {
        for (const std::string& name : names) {
            TestProject& project = session.services.AddProject({.id = name, .name = name, .host = HostKind::Cloud});
            project.PutBox("structure", "box", Vec3(0, 0, 0));
            project.Publish();
        }
        session.Start();
        session.OpenProject(names.front());
    }

    const RoomConnectionStateData& Room() { return session.Store().roomConnectionStateData(); }
    CollaborationState State() { return session.Store().sessionStateData().sessionState.collaborationState; }
    std::string RoomId() { return session.Store().projectStateData().activeProject->serverProjectId(); }
    bool Has(CollaborationState flag) { return HasFlag(State(), flag); }

    Ben& MeetBen() {
        ben.emplace(session.services);
        ben->Join(RoomId());
        EXPECT_TRUE(Until([&] { return Room().FindUser("ben") && ben->client.IsConnected(); }));
        return *ben;
    }

    /// Ben in the room, and each of the two in the other's voice channel.
    Ben& MeetBenInVoice() {
        EXPECT_TRUE(Until([&] { return InVoice(); }));
        Ben& ben = MeetBen();
        ben.StartVoice();
        EXPECT_TRUE(
            Until([&] { return ben.voice.FindParticipant("voice-ada") && Room().FindUser("ben")->tolvaParticipant; }));
        return ben;
    }

    [[nodiscard]] bool Until(const std::function<bool()>& condition, std::chrono::seconds timeout = 30s) {
        return session.StepUntil(
            [&] {
                if (ben)
                    ben->Pump();
                return condition();
            },
            timeout);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session.Step();
            if (ben)
                ben->Pump();
        }
    }

    bool InVoice() { return static_cast<bool>(Room().localUser.tolvaParticipant); }
    bool ServerMuted() { return Room().localUser.voiceStateData.isServerMuted; }
    /// Whether the relay and the viewer agree on the local user's microphone.
    bool Settled() {
        const VoiceParticipant* self = Room().localUser.tolvaParticipant.Get();
        return self && self->IsMutedForAll() == ServerMuted();
    }
    void TapMicrophone() { session.User().Click("Microphone"); }

    TempFolder folder;
    ViewerSession session;
    std::optional<Ben> ben;
};

TEST_F(Collaboration, QuickMicrophoneTapsEndWhereTheLastTapPointsAndTheLevelFollowsTheRelay) {
    Open();
    ASSERT_TRUE(Until([&] { return InVoice(); }));
    ASSERT_TRUE(ServerMuted());

    // Two taps, the second before the first one's token is back: muted again, on both sides.
    TapMicrophone();
    TapMicrophone();
    ASSERT_TRUE(Until([&] { return Settled(); }));
    Frames(30);
    EXPECT_TRUE(ServerMuted());
    EXPECT_TRUE(Settled());
    EXPECT_EQ(Room().localUser.voiceStateData.micVolume, 0);

    // The next tap is heard, and the level of an audible user is measured and shared.
    TapMicrophone();
    ASSERT_TRUE(Until([&] { return !ServerMuted() && Settled(); }));
    EXPECT_TRUE(Until([&] { return Room().localUser.voiceStateData.micVolume > 0.2f; }))
        << Room().localUser.voiceStateData.micVolume;
    TapMicrophone();
    ASSERT_TRUE(Until([&] { return ServerMuted() && Settled(); }));
    EXPECT_EQ(Room().localUser.voiceStateData.micVolume, 0);
}

TEST_F(Collaboration, TheMicrophoneIsOpenOnlyWhileTheRoomCanHearIt) {
    Open();
    ASSERT_TRUE(Until([&] { return InVoice(); }));
    Frames(10);
    EXPECT_EQ(RunningSoundDevices(), 1) << "joined muted: the loudspeaker only";

    TapMicrophone();
    ASSERT_TRUE(Until([&] { return !ServerMuted() && Settled(); }));
    EXPECT_TRUE(Until([&] { return RunningSoundDevices() == 2; }));

    TapMicrophone();
    ASSERT_TRUE(Until([&] { return ServerMuted() && Settled(); }));
    EXPECT_TRUE(Until([&] { return RunningSoundDevices() == 1; }));
}

TEST_F(Collaboration, TheOthersHearTheToneAndSeeTheLevelDropToZeroOnMute) {
    Open();
    Ben& ben = MeetBenInVoice();

    TapMicrophone();
    ASSERT_TRUE(Until([&] { return ben.LevelOfAda().value_or(0) > 0.2f; })) << ben.LevelOfAda().value_or(-1);
    Frames(40);
    EXPECT_TRUE(Hears(ben.output, 440)) << "Ben hears the viewer's microphone";

    TapMicrophone();
    ASSERT_TRUE(Until([&] { return ServerMuted() && Settled(); }));
    EXPECT_TRUE(Until([&] { return ben.LevelOfAda() == 0.0f; })) << "Ben sees " << ben.LevelOfAda().value_or(-1);
    Frames(10);
    const uint64_t heard = ben.voice.FramesReceived();
    Frames(30);
    EXPECT_EQ(ben.LevelOfAda(), 0.0f) << "and it stays so";
    EXPECT_EQ(ben.voice.FramesReceived(), heard) << "and nothing more is heard";
}

/// The viewer runs the program's own loop, whose frames come as seldom as drawing and waiting for input make them,
/// while the devices and Ben keep the pace of sound: each hears the other whole.
TEST_F(Collaboration, ACallStaysWholeBothWaysWhileTheViewerRunsItsOwnLoop) {
    Open();
    Ben& ben = MeetBenInVoice();
    TapMicrophone();
    ben.speaking = true;
    ASSERT_TRUE(Until([&] { return ben.LevelOfAda().value_or(0) > 0.2f; })) << ben.LevelOfAda().value_or(-1);

    // Four seconds of the loop; Ben stops before the viewer quits, which leaves the call.
    const auto loudspeaker = folder.Path() / "loudspeaker.raw";
    std::jthread talking([&ben](const std::stop_token& stop) { ben.TalkByTheClock(stop); });
    int frames = 0;
    size_t played = 0;
    const auto end = std::chrono::steady_clock::now() + 4s;
    const Subscription watch = session.GetScene().On(FramePhase::Begin, [&] {
        ++frames;
        if (std::chrono::steady_clock::now() < end)
            return;
        talking = {};
        played = std::filesystem::file_size(loudspeaker) / sizeof(float);
        session.GetEngine().Quit();
    });
    session.GetEngine().Run();
    std::vector<float> heard = Recording(loudspeaker);
    heard.resize(std::min(heard.size(), played));
    EXPECT_TRUE(HearsWhole(ben.output, 440)) << "Ben hears the viewer, which ran " << frames << " frames";
    EXPECT_TRUE(HearsWhole(heard, 660)) << "the viewer hears Ben";
}

TEST_F(Collaboration, ABubbleFollowsItsUsersIdentityAndEveryViewShowsOneColour) {
    Open();
    MeetBen();
    ASSERT_TRUE(Until([&] { return session.User().IsShown("Room Users/Avatars/User/Bubble"); }));
    const UIStateData& ui = session.Store().stateData();
    const auto colourOf = [&](std::string_view path) { return session.User().Find(path).parts.visual->GetColor(); };
    const std::string bubble = "Room Users/Avatars/User/Bubble";
    EXPECT_EQ(session.User().TextOf(bubble + "/Initials"), "BO");

    // The matchmaker gives Ben another colour: he leaves and comes back under the same id. One outside the palette
    // is gray, here as on his avatar.
    for (const int index : {5, 200}) {
        session.services.rooms.SetColorIndex("ben", index);
        const Color expected = index < int(ui.colorPalette.size()) ? ui.colorPalette[size_t(index)] : k_Gray;
        EXPECT_TRUE(Until([&] { return session.User().IsShown(bubble) && colourOf(bubble) == expected; }))
            << "colour " << index;
        EXPECT_EQ(ui.PaletteColor(session.Store().GetUserIdentityFromSession("ben").colorIndex), expected);
    }
}

TEST_F(Collaboration, WhenTheRoomStreamIsLostTheGameSessionGoesWithItAndBothComeBack) {
    Open();
    MeetBen();
    ASSERT_TRUE(Until([&] { return Has(CollaborationState::ConnectedNetcode); }));

    session.services.projectServer.Stop();
    ASSERT_TRUE(Until([&] { return !Has(CollaborationState::ConnectedRoom); }));
    Frames(60);
    EXPECT_FALSE(Has(CollaborationState::ConnectedNetcode)) << "no game session outside the room";
    EXPECT_LE(session.log.Count("Netcode changed event received before matchmaker event"), 1);

    session.services.projectServer.Start();
    EXPECT_TRUE(Until(
        [&] {
            const NetworkUserData* user = Room().FindUser("ben");
            return Has(CollaborationState::ConnectedNetcode) && user && user->visualRepresentation;
        },
        60s));
}

/// Rooms that have no game server, or fewer than the rooms in use.
class FewGameServers : public Collaboration {
protected:
    FewGameServers() : Collaboration(LocalServicesOptions{.gameServerPorts = {0}}) {}
};

class NoGameServer : public Collaboration {
protected:
    NoGameServer() : Collaboration(LocalServicesOptions{.gameServerPorts = {}}) {}
};

TEST_F(FewGameServers, AGameServerGoesFromARoomThatEmptiesToTheNextRoom) {
    Open({"Tower", "Annex"});
    ASSERT_TRUE(Until([&] { return Has(CollaborationState::ConnectedNetcode); }));

    session.User().Click("Projects");
    ASSERT_TRUE(session.StepUntil([&] { return session.User().ShowsText("Annex"); }));
    session.User().ClickText("Annex");
    // The flags of the first room may still stand for a frame or two: the second room's own connection counts.
    EXPECT_TRUE(Until([&] {
        return session.Store().projectStateData().HasOpenProject() &&
               session.Store().projectStateData().activeProject->name() == "Annex" &&
               Has(CollaborationState::ConnectedNetcode) && session.log.Count("Connected to netcode") == 2;
    })) << "the second room has no game server";
}

TEST_F(NoGameServer, UsersInARoomWithoutAGameServerTalk) {
    Open();
    ASSERT_TRUE(Until([&] { return InVoice(); }));
    EXPECT_TRUE(Has(CollaborationState::ConnectedRoom));
    EXPECT_FALSE(Has(CollaborationState::ConnectedNetcode));
    ben.emplace(session.services);
    ben->Join(RoomId());
    ben->StartVoice();
    ASSERT_TRUE(Until([&] {
        const NetworkUserData* user = Room().FindUser("ben");
        return user && user->tolvaParticipant && ben->voice.FindParticipant("voice-ada");
    }));

    TapMicrophone();
    ASSERT_TRUE(Until([&] { return !ServerMuted() && Settled(); }));
    Frames(60);
    EXPECT_TRUE(Hears(ben->output, 440)) << "Ben hears the viewer";
}

TEST_F(NoGameServer, AGameServerThatCannotBeReachedIsToldAndTriedAgain) {
    Open();
    // The only server registered has an address that the UDP transport cannot reach; it keeps its registration.
    const auto registered = [&] {
        session.services.rooms.Register("far", {"2001:db8::1", 4000});
        return session.log.Count("Cannot connect to the game server at 2001:db8::1:4000") >= 2;
    };
    EXPECT_TRUE(Until(registered));
    EXPECT_TRUE(session.log.Contains("only IPv6 addresses"));
    EXPECT_TRUE(Has(CollaborationState::ConnectedRoom));
}

TEST_F(Collaboration, AVoiceRelayThatDoesNotAnswerIsLoggedWithItsAddress) {
    session.services.voiceRelay.Stop();
    Open();
    EXPECT_TRUE(Until([&] { return session.log.Contains("[Tolva] Login error the voice relay at udp://"); }, 40s));
    EXPECT_TRUE(session.log.Contains("did not answer"));
}

} // namespace
} // namespace Quarn
