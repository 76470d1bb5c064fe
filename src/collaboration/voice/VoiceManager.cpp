/*
 * Owns the voice client from the first login to Logout and mirrors the client's participants as
 * VoiceParticipant objects. Each frame polls the client and then refreshes the participants, which
 * announce their own changes. A login must succeed before a channel can be joined, and the
 * client's callbacks complete the tasks returned for both steps. The mute settings are kept
 * outside the client, so they outlive it.
 */
#include "collaboration/voice/VoiceManager.h"

#include "engine/scene/Scene.h"
#include "platform/Log.h"

namespace Quarn {

VoiceManager::VoiceManager(Scene& scene, Voice::VoiceClient::Options options) : m_Scene(scene), m_Options(options) {
    m_Subscriptions += m_Scene.On(FramePhase::Begin, [this] {
        if (!m_Client)
            return;
        // Polling comes first so that the participants compare themselves with this frame's data.
        m_Client->Poll();
        for (auto& [id, participant] : m_Participants)
            participant->Refresh();
    });
}

VoiceManager::~VoiceManager() {
    Logout();
}

bool VoiceManager::IsConnected() const {
    return m_Client && m_Client->State() == Voice::LoginState::LoggedIn;
}

Task<> VoiceManager::LoginAsync(const VoiceLoginCredentials& credentials) {
    // The client is reused by later logins until Logout, so its events are subscribed once. It
    // takes over mute settings that may have been made while no client existed.
    if (!m_Client) {
        m_Client = std::make_unique<Voice::VoiceClient>(m_Options);
        m_Client->SetInputMuted(m_InputMuted);
        m_Client->SetOutputMuted(m_OutputMuted);
        m_ClientEvents += m_Client->OnParticipantAdded.Subscribe([this](const std::string& id) {
            // An id that is added again replaces its old object, which is destroyed here.
            auto& participant = m_Participants[id];
            participant = std::make_unique<VoiceParticipant>(*m_Client, id);
            // Refreshed before the announcement, so listeners find current values instead of the
            // defaults.
            participant->Refresh();
            Log::Info("[Tolva] Participant {} is in the channel", id);
            onTolvaParticipantJoined.Raise(*participant);
        });
        m_ClientEvents +=
            m_Client->OnParticipantRemoved.Subscribe([this](const std::string& id) { m_Participants.erase(id); });
        m_ClientEvents += m_Client->OnLoginStateChanged.Subscribe([this](Voice::LoginState state) {
            if (state == Voice::LoginState::LoggedIn) {
                m_LoggedIn = true;
                return;
            }
            // The exchange lets a loss be reported once per successful login. A refused login
            // arrives here with the flag still false and is left to the login callback.
            if (state != Voice::LoginState::LoggedOut || !std::exchange(m_LoggedIn, false))
                return;
            // Cleared before the event, so its listeners already see no channel and no
            // participants.
            m_Participants.clear();
            m_ChannelId.reset();
            Log::Warning("[Tolva] The connection to the voice relay was lost");
            onConnectionLost.Raise();
        });
    }
    // Counts attempts, including those that fail later.
    ++m_LoginCount;
    m_LoggedIn = false;
    TaskSource<> source;
    // The callback may run after this method has returned, so it holds its own copies of the task
    // source and the account name.
    m_Client->Login(credentials.AccountId, credentials.ServerAddress, credentials.AccessToken,
                    [this, source, account = credentials.AccountId](bool ok) {
                        if (ok) {
                            Log::Info("[Tolva] Logged in as {}", account);
                            source.SetResult();
                            return;
                        }
                        // Logout may have dropped the client by the time the answer comes, and
                        // then there is no error text to ask for.
                        const std::string cause = m_Client ? m_Client->LastError() : "logged out";
                        Log::Error("[Tolva] Login error {}", cause);
                        source.SetError(std::make_exception_ptr(std::runtime_error(cause)));
                    });
    return source.GetTask();
}

Task<> VoiceManager::JoinChannelAsync(const VoiceChannelCredentials& credentials) {
    // The error travels in the task, so callers handle it in the same way as a refusal by the
    // relay.
    if (!IsConnected()) {
        return FailedTask(
            std::make_exception_ptr(std::logic_error("[Tolva] Trying to join a chnanel without being logged in")));
    }
    // Set before the answer arrives, so LeaveChannel also works while a join is pending.
    m_ChannelId = credentials.ChannelId;
    TaskSource<> source;
    m_Client->JoinChannel(credentials.ChannelId, credentials.AccessToken,
                          [this, source, channel = credentials.ChannelId](bool ok) {
                              if (ok) {
                                  Log::Info("[Tolva] Joined channel {}", channel);
                                  source.SetResult();
                                  return;
                              }
                              const std::string cause = m_Client ? m_Client->LastError() : "logged out";
                              Log::Error("[Tolva] Join Channel [{}] error: {}", channel, cause);
                              source.SetError(std::make_exception_ptr(std::runtime_error(cause)));
                          });
    return source.GetTask();
}

// The map keeps ownership: the pointer is good only until the participant is removed, the channel
// is left or the connection is lost. An unknown id gives null.
VoiceParticipant* VoiceManager::GetParticipant(const std::string& participantId) const {
    const auto it = m_Participants.find(participantId);
    return it == m_Participants.end() ? nullptr : it->second.get();
}

void VoiceManager::LeaveChannel() {
    if (!m_ChannelId || !m_Client)
        return;
    m_Client->LeaveChannel();
    m_Participants.clear();
    m_ChannelId.reset();
}

void VoiceManager::Logout() {
    if (!m_Client)
        return;
    LeaveChannel();
    // Participants hold a reference to the client and must go before it.
    m_Participants.clear();
    // Unsubscribed before the client logs out, so a deliberate logout is not reported as a lost
    // connection.
    m_ClientEvents.Clear();
    m_LoggedIn = false;
    m_Client->Logout();
    m_Client.reset();
}

void VoiceManager::SetInputMuted(bool muted) {
    // Remembered even without a client; the next login applies it.
    m_InputMuted = muted;
    if (m_Client)
        m_Client->SetInputMuted(muted);
}

void VoiceManager::SetOutputMuted(bool muted) {
    m_OutputMuted = muted;
    if (m_Client)
        m_Client->SetOutputMuted(muted);
}

} // namespace Quarn
