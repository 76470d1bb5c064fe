#pragma once

#include "core/Event.h"
#include "engine/voice/VoiceMessage.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace Quarn::Voice {

/// Opus at 48 kHz, mono, in frames of 20 ms.
inline constexpr int k_FrameSamples = 960;

struct Participant {
    std::string id;
    bool isSelf = false;
    /// Not heard on this device.
    bool localMute = false;
    /// Not heard by anybody: the relay drops what it says.
    bool mutedForAll = true;
    /// From 0 to 1; exactly 0 in silence.
    float energy = 0;
};

enum class LoginState { LoggedOut, LoggingIn, LoggedIn };

/// One account's connection to the voice relay and its one channel. Sound goes in through `FeedCapture` and out
/// through `ReadOutput`, which the audio devices call on their threads (or a test calls), and between them and the
/// relay on a thread of the connection's own, so that a main thread that polls seldom does not break the call up;
/// everything else, and every event, belongs to the main thread and its `Poll`.
class VoiceClient {
public:
    struct Options {
        /// Off in tests, which feed and read the sound themselves.
        bool useAudioDevices = true;
        double dropIncoming = 0;
        std::chrono::milliseconds timeout{5000};
    };
    /// Called from `Poll` with whether the request succeeded.
    using Done = std::function<void(bool ok)>;

    explicit VoiceClient(Options options);
    VoiceClient(const VoiceClient&) = delete;
    VoiceClient& operator=(const VoiceClient&) = delete;
    ~VoiceClient();

    /// `serverUri` is "udp://host:port", the host an IPv4 address or a name. A failure to reach the relay fails
    /// `done`; `LastError` then says why.
    void Login(const std::string& accountId, const std::string& serverUri, const std::string& token, Done done);
    void Logout();
    LoginState State() const { return m_State; }

    /// Participants are added, self and those already present first, after `done` has run.
    void JoinChannel(const std::string& channelId, const std::string& token, Done done);
    void LeaveChannel();
    const std::optional<std::string>& ChannelId() const { return m_ChannelId; }
    const Participant* FindParticipant(const std::string& id) const;

    void SetMutedForAll(const std::string& participantId, bool muted, const std::string& token, Done done);
    void SetLocalMute(const std::string& participantId, bool muted);
    /// The microphone is open only while the relay passes on what this participant says and the input is not muted.
    void SetInputMuted(bool muted);
    void SetOutputMuted(bool muted) { m_OutputMuted = muted; }
    bool IsInputMuted() const { return m_InputMuted; }
    bool IsOutputMuted() const { return m_OutputMuted; }
    /// Whether the microphone is open (or, without audio devices, whether `FeedCapture` is heard).
    bool IsCapturing() const;
    /// Why the last request that failed did, naming the relay's address where it matters; never a token.
    const std::string& LastError() const { return m_LastError; }

    /// Any thread: microphone samples, from -1 to 1; ignored while the microphone is closed.
    void FeedCapture(std::span<const float> samples);
    /// Any thread: the mix of everyone heard, to be played.
    void ReadOutput(std::span<float> samples);
    /// The microphone's level; exactly 0 in silence, whether or not anything is sent.
    float CaptureLevel() const { return m_CaptureLevel; }

    void Poll();
    /// Audio frames taken in from the relay so far.
    uint64_t FramesReceived() const;

    Event<std::string> OnParticipantAdded;
    Event<std::string> OnParticipantRemoved;
    /// A mute or an energy changed.
    Event<std::string> OnParticipantChanged;
    Event<LoginState> OnLoginStateChanged;
    /// When the microphone's level changes.
    Event<float> OnCaptureLevelChanged;

private:
    struct Connection;
    struct Link;
    struct Audio;

    static void Pump(const std::stop_token& stop, const std::shared_ptr<Link>& link,
                     const std::shared_ptr<Audio>& audio);
    /// Whether what the microphone says goes to the relay: only within a channel.
    void SetSoundSent(bool sent);
    uint32_t Request(uint8_t request, const std::string& id, const std::string& token, bool muted, Done done);
    void Lost();
    void AddParticipant(const std::string& id, bool mutedForAll);
    void RemoveParticipant(const std::string& id);
    void KeepEarlyPresence(const Presence& presence);
    /// Opens the microphone while the relay passes on what this participant says and the input is not muted, and
    /// closes it otherwise.
    void UpdateCapture();

    Options m_Options;
    std::unique_ptr<Connection> m_Connection;
    /// Counts connections, for telling one from the next.
    uint64_t m_Logins = 0;
    std::shared_ptr<Audio> m_Audio;
    LoginState m_State = LoginState::LoggedOut;
    std::string m_AccountId;
    std::optional<std::string> m_ChannelId;
    std::optional<uint32_t> m_JoinRequest;
    /// Presences that arrive before the join is complete, one a participant, at most `k_MaxRoster`.
    std::vector<Presence> m_EarlyPresences;
    std::string m_ServerUri;
    std::string m_LastError;
    std::map<std::string, Participant> m_Participants;
    std::atomic<bool> m_InputMuted = false;
    std::atomic<bool> m_OutputMuted = false;
    std::atomic<float> m_CaptureLevel = 0;
    float m_ReportedCaptureLevel = 0;
};

} // namespace Quarn::Voice
