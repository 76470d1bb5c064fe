/*
 * Runs the collaboration store against the fixture's matchmaker, game, voice and account services,
 * with a second user played by the test, and checks what the session state and the widgets then
 * show. Collaborate launches the app and builds the managers; SignIn has to come before RoomOf,
 * which reads the session's rooms, and MeetBen needs both. Progress comes from Step for the app
 * and Pump for the peer, and Until runs the two in turn while it polls a condition. Voice is
 * checked by feeding a tone to one client and measuring what the other plays.
 */
#include "app/shell/bars/AppBar.h"
#include "app/shell/layout/ShellLayout.h"
#include "app/state/tests/StoreFixture.h"
#include "collaboration/avatars/Avatar.h"
#include "collaboration/screens/LinkSharingDialogLayout.h"
#include "collaboration/screens/LinkSharingUIController.h"
#include "collaboration/store/CollaborationController.h"
#include "collaboration/ui/CollaborationDialogsLayout.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Picture.h"
#include "navigation/camera/FollowObjectCamera.h"
#include "navigation/camera/FreeFlyCamera.h"
#include "platform/DeviceServices.h"
#include "touch_ui/controls/ButtonControl.h"
#include "touch_ui/controls/SlideToggle.h"

#include <Netcode/NetworkUserData.pb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Quarn {
namespace {

using namespace std::chrono_literals;

/// Another user in the room, driven by the test: its own matchmaker manager and game-session client, which
/// reconnects at once when the session is lost, as the viewer's does.
struct Peer {
    // The manager is handed mainThread, which works although it comes later in this list: members
    // are initialised in the order of their declaration, and the queue is declared first.
    Peer(TestServices& services, const std::string& userId, std::chrono::milliseconds voiceTimeout)
        : manager([endpoint = "http://" + services.matchmakerServer.Endpoint()](
                      bool) { return std::make_unique<MatchmakerPlayerClient>(endpoint); },
                  mainThread),
          voice({.useAudioDevices = false, .timeout = voiceTimeout}) {
        manager.Connect(services.accounts.IssueToken(userId), false);
        subscriptions += manager.OnNetcodeAllocation.Subscribe([this](const std::optional<NetcodeServerInfo>& info) {
            // An empty allocation is passed over and the last one kept, so that Reconnect still
            // has an address to use after a later disconnect.
            if (info) {
                allocation = info;
                Reconnect();
            }
        });
        subscriptions += client.OnDisconnected.Subscribe([this] { Reconnect(); });
        subscriptions += client.OnValue.Subscribe(
            [this](Netcode::ClientId, const std::string& key, const Netcode::PoseValue& value) {
                // Other keys are dropped. Each position is appended, so a test can tell from the
                // size whether anything new was sent and from the last entry what it was.
                if (key == "position")
                    received.push_back(Vec3(value.v[0], value.v[1], value.v[2]));
            });
    }

    // Needs an allocation. The first call comes from the handler that has just stored one, and a
    // disconnect can only follow that connect. The session id goes along as the raw bytes of its
    // string.
    void Reconnect() {
        const auto bytes = std::as_bytes(std::span(allocation->SessionId));
        client.Connect(allocation->IP, allocation->Port, Netcode::Bytes(bytes.begin(), bytes.end()));
    }

    // The peer makes progress only while this runs: first the jobs queued for its main thread,
    // then the game session, then voice. A test that waits for the peer without Until has to call
    // it itself.
    void Pump() {
        for (auto& job : mainThread->TakeAll())
            job();
        client.Poll();
        voice.Poll();
    }

    // The selection travels as the serialized bytes of a stream key, under a name of its own in
    // the session's values.
    void Select(const std::string& source, const std::string& name) {
        Morvane::Multiplayer::StreamKey key;
        key.set_source(source);
        key.set_persistentkeyname(name);
        const std::string bytes = key.SerializeAsString();
        const auto view = std::as_bytes(std::span(bytes));
        client.SetValue("selection", Netcode::Bytes(view.begin(), view.end()));
    }

    /// Logs in to voice and joins the room's channel muted, as the viewer does.
    void StartVoice() {
        // Each step starts in the callback of the one before, because it needs the credentials
        // that one brought. Nothing is joined yet on return, so callers go on pumping. A failed
        // ASSERT leaves just its own lambda, which ends the chain there and marks the test as
        // failed.
        manager.RequestLoginCredentialsAsync([this](const Task<VoiceLoginCredentials>& login) {
            const VoiceLoginCredentials& credentials = login.Get();
            voice.Login(credentials.AccountId, credentials.ServerAddress, credentials.AccessToken, [this](bool ok) {
                ASSERT_TRUE(ok);
                manager.RequestChannelCredentialsAsync(true, [this](const Task<VoiceChannelCredentials>& channel) {
                    voice.JoinChannel(channel.Get().ChannelId, channel.Get().AccessToken,
                                      [](bool ok) { ASSERT_TRUE(ok); });
                });
            });
        });
    }
    void Unmute(const std::string& participantId) {
        // Takes the voice participant's id, such as "voice-ben", and not the user id "ben" that
        // the peer was made with. The mute is lifted for everybody, which takes a token from the
        // matchmaker first.
        manager.RequestMuteUnmuteSelfCredentialsAsync(
            false, [this, participantId](const Task<VoiceCredentials>& token) {
                voice.SetMutedForAll(participantId, false, token.Get().AccessToken, [](bool ok) { ASSERT_TRUE(ok); });
            });
    }

    // Declared ahead of the manager, which receives it in the constructor.
    std::shared_ptr<WorkQueue> mainThread = std::make_shared<WorkQueue>();
    MatchmakerManager manager;
    Netcode::NetcodeClient client;
    Voice::VoiceClient voice;
    std::optional<NetcodeServerInfo> allocation;
    std::vector<Vec3> received;
    // Declared last and so destroyed first, while the manager and the client that it subscribed to
    // still exist.
    Subscriptions subscriptions;
};

class CollaborationStore : public StoreFixture {
protected:
    // The controller was given references to the managers, which are members here and die after
    // this body, so its object has to go first and at once. Tests that skip Collaborate have no
    // controller to destroy.
    ~CollaborationStore() override {
        if (controller)
            controller->Owner().DestroyNow();
        peer.reset();
    }

    // Launch comes first, since the managers and the controller use the scene and the store. The
    // voice timeout is read here, so a test that wants another one sets it before this call.
    void Collaborate() {
        Launch();
        matchmaker = std::make_unique<MatchmakerManager>(
            [endpoint = "http://" + services.matchmakerServer.Endpoint()](bool) {
                return std::make_unique<MatchmakerPlayerClient>(endpoint);
            },
            scene.MainThread());
        netcode = std::make_unique<NetcodeManager>(scene, scene.Create("Network"));
        voice = std::make_unique<VoiceManager>(
            scene, Voice::VoiceClient::Options{.useAudioDevices = false, .timeout = voiceTimeout});
        controller =
            scene.Create("Collaboration")
                .Add<CollaborationController>(CollaborationController::Parts{*store, *matchmaker, *netcode, *voice});
    }

    // Empty when the session does not list the project, as before signing in.
    std::string RoomOf(const std::string& projectId) const {
        for (const ProjectRoom& room : Session().rooms)
            if (room.project->projectId() == projectId)
                return room.project->serverProjectId();
        return "";
    }

    // Gives false after 30 seconds without success, which the caller has to assert. The peer is
    // looked up in each round, so this also works before it is made and after it is reset.
    [[nodiscard]] bool Until(const std::function<bool()>& condition) {
        return Eventually(
            condition,
            [this] {
                Step();
                if (peer)
                    peer->Pump();
            },
            30s);
    }

    /// Ben is in the room of P1 first; this user opens P1 and meets him there.
    [[nodiscard]] bool MeetBen() {
        // The room has to be known by now, so the user must be signed in. The peer joins by the
        // server's project id, while this user opens the project by its own id.
        peer = std::make_unique<Peer>(services, "ben", voiceTimeout);
        peer->manager.JoinRoom(RoomOf("P1"));
        Open("P1");
        // The state is compared as a number made of bits: 7 has the three lowest set. The tests
        // below look at single bits of it, such as 3, which is 7 without the 4.
        return Until([&] { return State() == 7 && AvatarOf(0) && peer->client.IsConnected(); });
    }

    /// Then both are in the room's voice channel, muted, as everybody joins it.
    [[nodiscard]] bool MeetBenInVoice() {
        if (!MeetBen())
            return false;
        peer->StartVoice();
        // Both participants are waited for, because either may turn up first. The check for an
        // empty list guards the access to the first user.
        return Until([&] {
            return Room().localUser.tolvaParticipant && !Room().users.empty() && Room().users[0].tolvaParticipant;
        });
    }

    const RoomConnectionStateData& Room() const { return store->roomConnectionStateData(); }
    // Null while there is no such user or nothing stands for them in the scene yet, so that
    // conditions can poll it from the start.
    Avatar* AvatarOf(size_t user) const {
        if (Room().users.size() <= user || !Room().users[user].visualRepresentation)
            return nullptr;
        return Room().users[user].visualRepresentation->Find<Avatar>();
    }
    int State() const { return static_cast<int>(Session().collaborationState); }

    /// 20 ms frames of a tone from the peer, and what the store's voice plays meanwhile.
    std::vector<float> Talk(int frames, float amplitude, bool reaches = true) {
        return Tone(peer->voice, *voice->Client(), frames, amplitude, reaches);
    }
    /// What the peer hears while this user speaks a tone.
    std::vector<float> Speak(int frames, bool reaches = true) {
        return Tone(*voice->Client(), peer->voice, frames, 0.5f, reaches);
    }
    /// Each frame that is to reach the listener is waited for: the relay runs on a thread of its own, which a loaded
    /// machine may leave waiting long enough for the listener's buffer to run dry.
    std::vector<float> Tone(Voice::VoiceClient& speaker, Voice::VoiceClient& listener, int frames, float amplitude,
                            bool reaches) {
        // Grows by one frame of output for each frame spoken, whether or not sound arrived.
        // Silence therefore shows up as zeros and not as a shorter result.
        std::vector<float> heard;
        for (int f = 0; f < frames; ++f) {
            std::vector<float> tone(Voice::k_FrameSamples);
            // The phase runs on across frames and calls. Starting each frame at zero would put a
            // jump at every border, since one wave of 440 Hz takes about 109 samples and does not
            // fit a frame evenly.
            for (float& sample : tone)
                sample = amplitude * std::sin(2 * k_Pi * 440.0f * float(m_Phase++) / 48000.0f);
            // Read before the tone is fed, so that an arrival during the very first round counts
            // too.
            const uint64_t received = listener.FramesReceived();
            speaker.FeedCapture(tone);
            listener.FeedCapture(std::vector<float>(Voice::k_FrameSamples));
            const auto deadline = std::chrono::steady_clock::now() + 2s;
            // At least four rounds are run. With reaches set, more follow until a frame arrives or
            // two seconds have passed; running out of time is no failure here, but leaves a gap
            // that the caller measures. Without it, silence is expected and waiting would cost two
            // seconds a frame.
            for (int round = 0; round < 4 || (reaches && listener.FramesReceived() == received &&
                                              std::chrono::steady_clock::now() < deadline);
                 ++round) {
                Step();
                peer->Pump();
                std::this_thread::sleep_for(1ms);
            }
            std::vector<float> out(Voice::k_FrameSamples);
            listener.ReadOutput(out);
            heard.insert(heard.end(), out.begin(), out.end());
            // The speaker plays what it gets too, so that nothing piles up there.
            speaker.ReadOutput(out);
        }
        return heard;
    }
    // Correlates the samples with a cosine and a sine of the frequency, so the phase of the tone
    // does not matter. The factor 2 / N turns the sum into an amplitude: a pure tone of amplitude
    // 0.5 over whole waves sums to 0.5 * N / 2 and gives 0.5 again. Other frequencies largely
    // cancel out.
    static double Strength(const std::vector<float>& samples, double frequency) {
        double re = 0, im = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            re += samples[i] * std::cos(2 * std::numbers::pi * frequency * double(i) / 48000.0);
            im += samples[i] * std::sin(2 * std::numbers::pi * frequency * double(i) / 48000.0);
        }
        return samples.empty() ? 0 : 2 * std::hypot(re, im) / double(samples.size());
    }
    // The tests compare this with exactly 0, so a single sample of leaked sound is enough to fail
    // them.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        return peak;
    }

    std::unique_ptr<MatchmakerManager> matchmaker;
    std::unique_ptr<NetcodeManager> netcode;
    std::unique_ptr<VoiceManager> voice;
    Handle<CollaborationController> controller;
    std::unique_ptr<Peer> peer;
    /// How long the voice clients wait for the relay before they count it as gone.
    std::chrono::milliseconds voiceTimeout{5000};
    ShellLayout& shell = ShellLayout::Build(scene);

private:
    // The next sample of the tone, shared by Talk and Speak.
    long m_Phase = 0;
};

TEST_F(CollaborationStore, ALaterJoinerSeesTheUserWhereTheyAreAndWhatTheySelected) {
    services.accounts.AddUser({"ben", "Demo One"});
    services.rooms.SetColorIndex("ben", 1);
    Collaborate();
    SignIn();
    const std::string room = RoomOf("P1");
    ASSERT_FALSE(room.empty());

    // The other user is in the room first, standing at (1,2,3) of a model whose root is at (10,0,0).
    peer = std::make_unique<Peer>(services, "ben", voiceTimeout);
    peer->manager.JoinRoom(room);
    ASSERT_TRUE(Until([&] { return peer->client.IsConnected(); }));
    // Positions are sent relative to the model root: x is 1 - 10 = -9, while y and z stay as they
    // are because the root is moved along x alone.
    peer->client.SubmitValue("position", {3, {-9, 2, 3}});
    peer->Select("S", "wall");

    // This user's camera is put on the same spot as the peer, so that both directions are expected
    // to yield (-9,2,3).
    rig.modelRoot.SetPosition({10, 0, 0});
    rig.camera.Owner().SetPosition({1, 2, 3});
    Open("P1");
    ASSERT_TRUE(Until([&] { return State() == 7 && AvatarOf(0) && AvatarOf(0)->Owner().IsActive(); }));
    const Avatar* avatar = AvatarOf(0);
    EXPECT_EQ(Room().users[0].matchmakerId, "ben");
    EXPECT_EQ(avatar->Initials(), "DO");
    // The tag over the head names the user, and is left out of picking with the rest of the avatar.
    const Widget& tag = avatar->NameTag()->Get<Widget>();
    EXPECT_EQ(tag.Find("Name")->Owner().Get<Label>().Text(), "Demo One");
    EXPECT_EQ(tag.Find("Bubble/Initials")->Owner().Get<Label>().Text(), "DO");
    EXPECT_EQ(avatar->NameTag()->GetLayer(), avatar->Owner().GetLayer());
    EXPECT_EQ(avatar->GetColor(), Color::FromBytes(77, 112, 238));
    // Position and selection may arrive later than the avatar itself, so each is waited for on its
    // own.
    ASSERT_TRUE(Until([&] { return NearlyEqual(avatar->Owner().LocalPosition(), Vec3(-9, 2, 3)); }));
    ASSERT_TRUE(Until([&] { return Room().users[0].selectedObject.Get() != nullptr; }));
    EXPECT_EQ(Room().users[0].selectedStreamKey.source, "S");

    // The local camera reaches the other side relative to the model root; small moves stay at home.
    ASSERT_TRUE(Until([&] { return !peer->received.empty() && NearlyEqual(peer->received.back(), Vec3(-9, 2, 3)); }));
    // The first move of 0.1 is held back. The second is again 0.1, but lies 0.2 from the position
    // last sent, and that distance is what lets it through, as 1.2 - 10 = -8.8.
    const size_t sent = peer->received.size();
    rig.camera.Owner().SetPosition({1.1f, 2, 3});
    // Twenty rounds of at least 5 ms give a message that was wrongly sent the time to arrive
    // before the count is compared.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        peer->Pump();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(peer->received.size(), sent);
    rig.camera.Owner().SetPosition({1.2f, 2, 3});
    ASSERT_TRUE(Until([&] { return peer->received.size() > sent; }));
    EXPECT_TRUE(NearlyEqual(peer->received.back(), Vec3(-8.8f, 2, 3)));

    // A new colour is a change of the same user: the avatar stays.
    const SceneObject* before = &avatar->Owner();
    services.rooms.SetColorIndex("ben", 2);
    // The avatar is looked up again in each round, since the earlier pointer would dangle if it
    // had been rebuilt. Comparing the addresses of the owners then shows that it was kept.
    ASSERT_TRUE(Until([&] { return AvatarOf(0) && AvatarOf(0)->GetColor() == Color::FromBytes(0, 163, 200); }));
    EXPECT_EQ(&AvatarOf(0)->Owner(), before);

    // The session id is what a client presents on connecting, so it must not be readable in a log,
    // and neither must the other text.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(peer->allocation->SessionId), std::string::npos) << line;
        EXPECT_EQ(line.find("tok-ada"), std::string::npos) << line;
    }
}

TEST_F(CollaborationStore, LosingTheGameServerClearsTheRoomUntilItIsBack) {
    Collaborate();
    SignIn();
    ASSERT_TRUE(MeetBen());

    services.gameServers.Stop();
    // Only the 4 has gone from the state: the matchmaker still runs. The peer reconnects from its
    // own disconnect handler, so the test does nothing for it.
    ASSERT_TRUE(Until([&] { return State() == 3 && Room().users.empty(); }));
    services.gameServers.Start();
    ASSERT_TRUE(Until([&] { return State() == 7 && AvatarOf(0); }));

    // Once the project is closed nothing connects again.
    services.gameServers.Stop();
    Dispatcher::Dispatch(ActionTypes::CloseProject);
    // The client has to be seen stopped before the server returns. The sixty steps after that give
    // a leftover retry its chance to show itself.
    ASSERT_TRUE(Until([&] { return !netcode->Client().IsStarted(); }));
    services.gameServers.Start();
    Step(60);
    EXPECT_FALSE(netcode->Client().IsStarted());
    // Tests the bits 2 and 4 and leaves the lowest one open.
    EXPECT_EQ(State() & 6, 0);
}

TEST_F(CollaborationStore, APrivateUserIsSeenByNobody) {
    Collaborate();
    SignIn();
    peer = std::make_unique<Peer>(services, "ben", voiceTimeout);
    // The peer only watches the room and does not join it, which is enough to be told of players
    // who connect.
    peer->manager.MonitorRooms({RoomOf("P1")});
    std::vector<PlayerInfo> seen;
    peer->subscriptions += peer->manager.OnPlayerConnected.Subscribe([&](const PlayerInfo& p) { seen.push_back(p); });
    // Long enough for the other user to have heard of this one, had anything been sent.
    const auto expectUnseen = [&] {
        // Sixty steps let the app send whatever it would, then fifty rounds of at least 2 ms let
        // the peer receive it.
        Step(60);
        for (int i = 0; i < 50; ++i) {
            peer->Pump();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(State(), 0);
    };
    Dispatcher::Dispatch(ActionTypes::SetPrivateMode, true);
    Open("P1");
    ASSERT_TRUE(WaitForProject("P1"));
    // Resuming after a pause is another occasion to connect, and must respect private mode as
    // well.
    platform.events->pauseChanged.Raise(true);
    Step(10);
    platform.events->pauseChanged.Raise(false);
    expectUnseen();
    // Nor does signing in again, with the project opened anew.
    SignOut();
    SignIn();
    ASSERT_TRUE(Session().isInPrivateMode);
    Open("P1");
    ASSERT_TRUE(WaitForProject("P1"));
    expectUnseen();

    // Also shows that the silence above meant something: the same subscription does report this
    // user once private mode is off.
    Dispatcher::Dispatch(ActionTypes::SetPrivateMode, false);
    ASSERT_TRUE(Until([&] { return State() == 7 && !seen.empty(); }));
    EXPECT_EQ(seen.back().Id, "ada");
}

TEST_F(CollaborationStore, UsersJoinVoiceMutedHearEachOtherOnceUnmutedAndMuteOthersLocally) {
    Collaborate();
    BuildAppBar(shell, "");
    SignIn();
    ASSERT_TRUE(MeetBenInVoice());
    EXPECT_TRUE(Room().localUser.voiceStateData.isServerMuted);
    EXPECT_TRUE(Room().users[0].voiceStateData.isServerMuted);
    EXPECT_FALSE(controller->IsMicInputEnabled());

    // No frame is expected to arrive, hence the false. Waiting for each would take 25 * 2 = 50
    // seconds.
    EXPECT_EQ(Peak(Talk(25, 0.5f, false)), 0) << "a user muted for everybody is not heard";
    EXPECT_TRUE(user.IsShown("Room Users/User/Icons/Muted"));

    peer->Unmute("voice-ben");
    ASSERT_TRUE(Until([&] { return !Room().users[0].voiceStateData.isServerMuted; }));
    Step(2);
    EXPECT_FALSE(user.IsShown("Room Users/User/Icons")) << "the bubble follows its user's voice";
    const std::vector<float> heard = Talk(40, 0.5f);
    // The tone is fed at 0.5. The limit of 0.2 leaves room for level lost on the way and for a
    // late start, while the low value at 1000 Hz shows that what is heard is the tone and not
    // noise.
    EXPECT_GT(Strength(heard, 440), 0.2);
    EXPECT_LT(Strength(heard, 1000), 0.05);

    // The level that the other viewer measures reaches this one through the game session.
    peer->client.SetValue("micInput", {std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0x3f}});
    ASSERT_TRUE(Until([&] { return Room().users[0].voiceStateData.micVolume > 0; }));
    EXPECT_TRUE(user.IsShown("Room Users/User/Icons/Speaking"));
    // A level that is too short is a peer's fault, and changes nothing.
    peer->client.SetValue("micInput", {std::byte{1}});
    Step(10);
    // Still the 0.5 from the four bytes sent earlier, which are the little-endian float
    // 0x3f000000.
    EXPECT_FLOAT_EQ(Room().users[0].voiceStateData.micVolume, 0.5f);

    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, std::string("ben"));
    ASSERT_TRUE(Until([&] { return Room().users[0].voiceStateData.isLocallyMuted; }));
    // These frames are thrown away, because sound from before the mute may still be buffered. Only
    // the next twenty have to be silent.
    Talk(5, 0.5f);
    EXPECT_EQ(Peak(Talk(20, 0.5f)), 0);
    EXPECT_FALSE(controller->IsMicInputEnabled()) << "muting another user leaves the own microphone alone";
    EXPECT_TRUE(Room().localUser.voiceStateData.isServerMuted);
    EXPECT_EQ(voice->LoginCount(), 1);
}

TEST_F(CollaborationStore, TheMicrophoneButtonUnmutesTheUserForTheRoomAndShowsTheirLevel) {
    Collaborate();
    BuildAppBar(shell, "");
    BuildCollaborationDialogs(shell, *store);
    SignIn();
    ASSERT_TRUE(MeetBenInVoice());
    EXPECT_TRUE(user.IsShown("Microphone/Mic Off"));
    EXPECT_FALSE(user.IsShown("Microphone/Mic On"));
    // The steps after the click let the action reach the store and the widgets, and give an
    // unwanted unmute time to happen.
    const auto click = [&] {
        user.Click("Microphone");
        Step(20);
    };

    // In help mode the button explains itself, and without leave to record it asks for it; neither unmutes.
    Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Help);
    Step(5);
    click();
    EXPECT_EQ(store->stateData().helpModeEntryId, HelpModeEntryID::Microphone);
    Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Normal);
    platform.fake->granted.erase(Permission::Microphone);
    click();
    ASSERT_FALSE(platform.fake->requested.empty());
    EXPECT_EQ(platform.fake->requested.back(), Permission::Microphone);
    Step(20);
    EXPECT_TRUE(Room().localUser.voiceStateData.isServerMuted);
    EXPECT_EQ(Peak(Speak(20, false)), 0);

    // Granting the permission is not enough by itself here; the test clicks again to unmute.
    platform.fake->granted.insert(Permission::Microphone);
    click();
    ASSERT_TRUE(Until([&] { return !Room().localUser.voiceStateData.isServerMuted; }));
    EXPECT_TRUE(controller->IsMicInputEnabled());
    const std::vector<float> heard = Speak(40);
    EXPECT_GT(Strength(heard, 440), 0.2);
    EXPECT_GT(Room().localUser.voiceStateData.micVolume, 0);
    EXPECT_TRUE(user.IsShown("Microphone/Mic On"));
    EXPECT_TRUE(user.IsShown("Microphone/Mic Level"));
    EXPECT_FALSE(user.IsShown("Microphone/Mic Off"));

    click();
    ASSERT_TRUE(Until([&] { return Room().localUser.voiceStateData.isServerMuted; }));
    EXPECT_FALSE(controller->IsMicInputEnabled());
    // Discarded like the first frames after any mute, so that buffered sound does not count
    // against it.
    Speak(5, false);
    EXPECT_EQ(Peak(Speak(20, false)), 0);
    EXPECT_TRUE(user.IsShown("Microphone/Mic Off"));
}

TEST_F(CollaborationStore, VoiceComesBackByItselfOnceTheRelayIsBackWithTheUsersChoices) {
    // Has to stand before Collaborate and MeetBenInVoice, which hand the value to the two voice
    // clients. A shorter wait makes the loss of the relay show sooner.
    voiceTimeout = 2s;
    Collaborate();
    BuildAppBar(shell, "");
    BuildCollaborationDialogs(shell, *store);
    SignIn();
    ASSERT_TRUE(MeetBenInVoice());
    // The same action serves two purposes: with the own id it switches the microphone for the
    // room, with another user's id it mutes that user on this device only.
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, Room().localUser.matchmakerId);
    peer->Unmute("voice-ben");
    // This user speaks to the room and does not want to hear the other.
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, std::string("ben"));
    ASSERT_TRUE(Until([&] {
        return !Room().localUser.voiceStateData.isServerMuted && !Room().users[0].voiceStateData.isServerMuted &&
               Room().users[0].voiceStateData.isLocallyMuted;
    }));
    // Looks the widget up on each call and reads the alpha of its colour, where anything under 1
    // counts as faded.
    const auto faded = [&] { return user.Find("Microphone/Mic On").parts.visual->GetColor().a < 1; };
    Step(2);
    EXPECT_FALSE(faded());
    EXPECT_TRUE(user.IsShown("Microphone/Mic Level"));

    services.voiceRelay.Stop();
    ASSERT_TRUE(Until([&] { return !Room().localUser.tolvaParticipant; }));
    Step(2);
    EXPECT_TRUE(user.IsShown("Microphone/Mic On")) << "the user's choice stands";
    EXPECT_TRUE(faded()) << "but nobody hears them";
    EXPECT_FALSE(user.IsShown("Microphone/Mic Level"));
    EXPECT_FALSE(Room().localUser.voiceStateData.isServerMuted);
    EXPECT_EQ(Room().localUser.voiceStateData.micVolume, 0);

    // While the relay stays away each attempt asks for a new login and waits longer after failing than the last.
    std::vector<double> waits;
    std::optional<double> failedAt;
    int failures = log.Count("[Tolva] Login error");
    int requests = services.calls.Count("RequestTolvaLoginToken");
    // Counts are compared with the last ones seen, so that just new lines and calls matter. A wait
    // runs from a failure in the log to the next token request, in unscaled scene time.
    ASSERT_TRUE(Until([&] {
        const double now = scene.Time().unscaledNow;
        if (const int count = log.Count("[Tolva] Login error"); count > failures) {
            failures = count;
            failedAt = now;
        }
        if (const int count = services.calls.Count("RequestTolvaLoginToken"); count > requests) {
            requests = count;
            // Taking the time out and leaving nothing behind pairs each failure with one request;
            // a request without a failure before it is not measured.
            if (failedAt)
                waits.push_back(now - *std::exchange(failedAt, std::nullopt));
        }
        return waits.size() == 3;
    }));
    // Each wait must be over one and a half times the last, so the least they can be is 1.5, 2.25
    // and about 3.4 seconds.
    EXPECT_GT(waits[0], 1.5);
    EXPECT_GT(waits[1], 1.5 * waits[0]);
    EXPECT_GT(waits[2], 1.5 * waits[1]);
    EXPECT_TRUE(Room().localUser.matchmakerId == "ada" && State() == 7) << "the room is not left for it";

    services.voiceRelay.Start();
    // The peer does not log in to voice again by itself, so the test does it. Its new channel has
    // to be there before it can be unmuted, and it comes back muted like any newcomer.
    peer->StartVoice();
    ASSERT_TRUE(Until([&] { return peer->voice.ChannelId().has_value(); }));
    peer->Unmute("voice-ben");
    ASSERT_TRUE(Until([&] {
        return Room().localUser.tolvaParticipant && Room().users[0].tolvaParticipant &&
               !Room().users[0].voiceStateData.isServerMuted;
    }));
    // The number of attempts depends on timing, so it is only checked that there was another
    // login.
    EXPECT_GT(voice->LoginCount(), 1);
    EXPECT_FALSE(Room().localUser.voiceStateData.isServerMuted) << "back unmuted, as the user left it";
    EXPECT_GT(Strength(Speak(40), 440), 0.2) << "and heard by the other";
    EXPECT_TRUE(Room().users[0].voiceStateData.isLocallyMuted);
    Talk(5, 0.5f);
    EXPECT_EQ(Peak(Talk(20, 0.5f)), 0) << "the other stays muted on this device";
    Dispatcher::Dispatch(ActionTypes::ToggleUserMicrophone, std::string("ben"));
    ASSERT_TRUE(Until([&] { return !Room().users[0].voiceStateData.isLocallyMuted; }));
    EXPECT_GT(Strength(Talk(40, 0.5f), 440), 0.2) << "until this user wants to hear them again";
    Step(2);
    EXPECT_FALSE(faded());
    EXPECT_TRUE(user.IsShown("Microphone/Mic Level"));
}

TEST_F(CollaborationStore, TheRoomAndItsVoiceComeBackWhenTheMatchmakerRestarts) {
    Collaborate();
    SignIn();
    ASSERT_TRUE(MeetBenInVoice());

    services.matchmakerServer.Stop();
    // The bits 1 and 2 must go. The 4 is left open, as the game server has not been stopped.
    ASSERT_TRUE(Until([&] { return (State() & 3) == 0 && Room().users.empty(); }));
    EXPECT_FALSE(Room().localUser.tolvaParticipant);
    services.matchmakerServer.Start();
    ASSERT_TRUE(Until([&] {
        return State() == 7 && AvatarOf(0) && Room().localUser.tolvaParticipant && Room().users[0].tolvaParticipant;
    }));
    // Exactly one login before the restart and one after it; a third would mean that voice was
    // started twice.
    EXPECT_EQ(voice->LoginCount(), 2);
}

TEST_F(CollaborationStore, SigningInAgainStartsVoiceOnceAndAnnouncesEachLevelOnce) {
    Collaborate();
    for (int round = 0; round < 2; ++round) {
        // The extra rounds would leave handlers behind if signing out did not remove them, and
        // each leftover would show below as a further login or a repeated announcement.
        SignIn();
        SignOut();
    }
    SignIn();
    ASSERT_TRUE(MeetBen());
    ASSERT_TRUE(Until([&] { return static_cast<bool>(Room().localUser.tolvaParticipant); }));
    EXPECT_EQ(voice->LoginCount(), 1);

    int announced = 0;
    const Subscription counting =
        UIStateManager::roomConnectionStateChanged.Subscribe([&](const RoomConnectionStateData& room) {
            // Adds 1 for each announcement in which the first user has the new level, so repeats
            // are counted even when nothing else changed.
            announced += !room.users.empty() && room.users[0].voiceStateData.micVolume == 0.5f;
        });
    peer->client.SetValue("micInput", {std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0x3f}});
    ASSERT_TRUE(Until([&] { return announced > 0; }));
    // Waiting stops at the first announcement; these steps give a second one the time to come.
    Step(10);
    EXPECT_EQ(announced, 1);
}

TEST_F(CollaborationStore, TheLinkDialogSharesTheLinkAndShowsWhatTheServerAnswered) {
    Launch();
    BuildAppBar(shell, "");
    const LinkSharingUIController& dialog = BuildLinkSharingDialog(shell, *store, sharing);
    SignIn();
    Open("P1");
    ASSERT_TRUE(WaitForProject("P1"));
    Step(5);
    // Matches the whole line, not a part of it.
    const auto said = [&](const std::string& line) { return std::ranges::count(messages.lines, line) > 0; };
    SlideToggle& toggle = shell.Owner().FindDescendant("PublicLink")->Get<SlideToggle>();
    const auto click = [&](std::string_view name) {
        user.Click(name);
        Step(20);
    };

    click("ShareButton");
    EXPECT_EQ(store->stateData().activeSubDialog, DialogType::LinkSharing);
    // The link comes from the server after the dialog has opened. On failure the number of calls
    // printed tells whether it was asked for at all.
    ASSERT_TRUE(Until([&] { return dialog.Link().has_value(); })) << services.calls.Count("GetLink");
    EXPECT_TRUE(toggle.IsInteractable());
    EXPECT_FALSE(toggle.IsOn());
    click("PublicLink");
    ASSERT_TRUE(Until([&] { return said("Set Access Level to: Public"); }));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(Session().linkSharePermission, LinkPermission::Public);
    EXPECT_EQ(user.TextOf("AccessMessage"), "People not added to this project have access with the link.");

    click("CopyLink");
    EXPECT_TRUE(said("Link copied to clipboard"));
    EXPECT_EQ(platform.clipboard->Text(), *dialog.Link());
    EXPECT_TRUE(dialog.Link()->starts_with("http")) << *dialog.Link();

    // A change that fails leaves the toggle where the user put it, until the dialog asks the server again.
    services.calls.Fail("SetLinkPermission", {.status = 7, .detail = "refused", .times = 1});
    click("PublicLink");
    Step(30);
    // Off on the screen, although the server refused and still has the link as public.
    EXPECT_FALSE(toggle.IsOn());
    // With the dialog open the same button closes it and the link is dropped. The next click
    // fetches it anew, and the toggle then returns to on, which is the server's answer.
    click("ShareButton");
    EXPECT_EQ(store->stateData().activeSubDialog, DialogType::None);
    EXPECT_FALSE(dialog.Link().has_value());
    click("ShareButton");
    ASSERT_TRUE(Until([&] { return dialog.Link().has_value(); }));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(CollaborationStore, InHelpModeTheShareButtonExplainsItselfAndFetchesNothing) {
    Launch();
    BuildAppBar(shell, "");
    BuildLinkSharingDialog(shell, *store, sharing);
    SignIn();
    Open("P1");
    ASSERT_TRUE(WaitForProject("P1"));
    Dispatcher::Dispatch(ActionTypes::SetDialogMode, DialogMode::Help);
    Step(5);
    // Compared with a count from just before the click, so that earlier fetches do not matter.
    const int fetched = services.calls.Count("GetLink");
    user.Click("ShareButton");
    Step(20);
    EXPECT_EQ(store->stateData().activeSubDialog, DialogType::None);
    EXPECT_EQ(store->stateData().helpModeEntryId, HelpModeEntryID::LinkSharing);
    EXPECT_EQ(services.calls.Count("GetLink"), fetched);
}

TEST_F(CollaborationStore, ALinkBelongsToItsProjectAndWithoutOneCopyDoesNothing) {
    Launch();
    BuildAppBar(shell, "");
    const LinkSharingUIController& dialog = BuildLinkSharingDialog(shell, *store, sharing);
    SignIn();
    Open("P1");
    ASSERT_TRUE(WaitForProject("P1"));
    Step(5);
    user.Click("ShareButton");
    ASSERT_TRUE(Until([&] { return dialog.Link().has_value(); }));

    Open("P2");
    ASSERT_TRUE(WaitForProject("P2"));
    EXPECT_FALSE(dialog.Link().has_value());
    // A known text in the clipboard tells an untouched clipboard from one that was overwritten
    // with an empty link.
    ASSERT_TRUE(platform.clipboard->SetText("before"));
    Dispatcher::Dispatch(ActionTypes::OpenSubDialog, DialogType::LinkSharing);
    Step(20);
    user.Click("CopyLink");
    Step(5);
    EXPECT_EQ(platform.clipboard->Text(), "before");
    EXPECT_EQ(std::ranges::count(messages.lines, "Link copied to clipboard"), 0);
}

TEST_F(CollaborationStore, TheUserListOpensAUserToMuteAndFollowUntilTheyLeave) {
    services.accounts.AddUser({"ben", "Demo One"});
    Collaborate();
    BuildCollaborationDialogs(shell, *store);
    // Both camera components are needed on the camera before the test can follow a user.
    rig.camera.Owner().Add<FreeFlyCamera>(rig.modelRoot);
    rig.camera.Owner().Add<FollowObjectCamera>();
    SignIn();
    ASSERT_TRUE(MeetBenInVoice());
    const auto click = [&](std::string_view name) {
        user.Click(name);
        Step(20);
    };
    const auto openDetails = [&] {
        Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CollaborationUserList);
        Step(20);
        // The total leaves out this user: two are in the room and one is counted.
        EXPECT_EQ(user.TextOf("Users/Total"), "1 Total Users");
        EXPECT_EQ(user.TextOf("Users/User/Full Name"), "Demo One");
        click("Users/User");
        // A failure here returns from the lambda only, and the test goes on with its next line.
        ASSERT_EQ(store->stateData().activeDialog, DialogType::CollaborationUserInfo);
        EXPECT_EQ(store->stateData().SelectedUserData.matchmakerId, "ben");
        EXPECT_EQ(user.TextOf("User Details/Full Name"), "Demo One");
        EXPECT_EQ(user.TextOf("User Details/Bubble/Initials"), "DO");
    };

    openDetails();
    EXPECT_EQ(user.TextOf("User Details/Mute Text"), "Mute this user");
    click("User Details/Mute");
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    ASSERT_TRUE(Until([&] { return Room().users[0].voiceStateData.isLocallyMuted; }));
    EXPECT_FALSE(controller->IsMicInputEnabled()) << "muting another user leaves the own microphone alone";
    // Muting closed the dialog, so it is opened again to see the text and the icon for the new
    // state.
    openDetails();
    EXPECT_EQ(user.TextOf("User Details/Mute Text"), "Unmute this user");
    EXPECT_TRUE(user.IsShown("User Details/Mic Off"));
    EXPECT_FALSE(user.IsShown("User Details/Mic On"));

    click("User Details/Follow");
    EXPECT_EQ(store->stateData().activeDialog, DialogType::None);
    EXPECT_EQ(store->stateData().toolState.followUserTool.userId, "ben");
    peer->client.SubmitValue("position", {3, {4, 2, 6}});
    const SceneObject& avatar = AvatarOf(0)->Owner();
    ASSERT_TRUE(Until([&] { return NearlyEqual(avatar.LocalPosition(), Vec3(4, 2, 6)); }));
    Step(2);
    // Compared in world space, while the position sent was relative to the model root.
    EXPECT_TRUE(NearlyEqual(rig.camera.Owner().Position(), avatar.Position()));

    // Destroying the peer drops its connections, which is how it leaves. Following must then end
    // without any action by this user.
    peer.reset();
    ASSERT_TRUE(Until([&] { return Room().users.empty(); }));
    ASSERT_TRUE(Until([&] { return store->stateData().toolState.followUserTool.userId.empty(); }));
}

TEST_F(CollaborationStore, TheUserListShowsTheNewColourOfAUserWhoseDetailsChange) {
    services.accounts.AddUser({"ben", "Demo One"});
    Collaborate();
    BuildCollaborationDialogs(shell, *store);
    SignIn();
    ASSERT_TRUE(MeetBen());
    Dispatcher::Dispatch(ActionTypes::OpenDialog, DialogType::CollaborationUserList);
    Step(20);
    // Looked up anew on each call, so that it also holds if the list rebuilds its rows.
    const auto bubble = [&] { return user.Get<Picture>("Users/User/Bubble").GetColor(); };
    const auto colour = [&](int index) { return store->stateData().colorPalette[static_cast<size_t>(index)]; };
    const int before = store->GetUserIdentityFromSession("ben").colorIndex;
    EXPECT_EQ(bubble(), colour(before));

    // Counted from the index the service gave out, so the new one is certain to differ.
    const int after = before + 5;
    services.rooms.SetColorIndex("ben", after);
    // The session learns of the change first; the steps after it let the open list catch up.
    ASSERT_TRUE(Until([&] { return store->GetUserIdentityFromSession("ben").colorIndex == after; }));
    Step(20);
    EXPECT_EQ(bubble(), colour(after));
    EXPECT_EQ(user.TextOf("Users/User/Full Name"), "Demo One");
}

} // namespace
} // namespace Quarn
