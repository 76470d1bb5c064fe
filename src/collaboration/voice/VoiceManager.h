#pragma once

#include "collaboration/matchmaker/MatchmakerTypes.h"
#include "collaboration/voice/VoiceParticipant.h"
#include "core/Task.h"
#include "engine/voice/VoiceClient.h"

#include <map>
#include <memory>
#include <optional>

namespace Quarn {

class Scene;

/// The viewer's one voice connection: login, the room's channel and its participants. It holds no credentials of
/// its own; the matchmaker hands them over for each step. Main thread only; polled at the start of every frame.
class VoiceManager {
public:
    VoiceManager(Scene& scene, Voice::VoiceClient::Options options);
    ~VoiceManager();

    bool IsConnected() const;
    /// Done when logged in; failed when the relay refused or could not be reached.
    Task<> LoginAsync(const VoiceLoginCredentials& credentials);
    /// Fails at once without a login. Participants are announced after the task is done.
    Task<> JoinChannelAsync(const VoiceChannelCredentials& credentials);
    VoiceParticipant* GetParticipant(const std::string& participantId) const;
    void LeaveChannel();
    void Logout();
    void SetInputMuted(bool muted);
    void SetOutputMuted(bool muted);

    /// The microphone; none until the first login.
    Voice::VoiceClient* Client() const { return m_Client.get(); }
    /// Counts logins, for telling one session from another.
    int LoginCount() const { return m_LoginCount; }

    Event<VoiceParticipant&> onTolvaParticipantJoined;
    /// The relay went away after the login: the channel and its participants are gone, and a new login needs new
    /// credentials.
    Event<> onConnectionLost;

private:
    Scene& m_Scene;
    Voice::VoiceClient::Options m_Options;
    std::unique_ptr<Voice::VoiceClient> m_Client;
    std::optional<std::string> m_ChannelId;
    std::map<std::string, std::unique_ptr<VoiceParticipant>> m_Participants;
    bool m_InputMuted = false;
    bool m_OutputMuted = false;
    int m_LoginCount = 0;
    /// Logged in since the last login began; a failed login is not a lost connection.
    bool m_LoggedIn = false;
    Subscriptions m_Subscriptions;
    Subscriptions m_ClientEvents;
};

} // namespace Quarn
