#include "collaboration/store/CollaborationController.h"

#include "app/state/UIStateManager.h"
#include "app/state/actions/Dispatcher.h"
#include "collaboration/avatars/Avatar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

// The room's voice: logging in once the room is known, joining its channel, and the users' mute states and levels.

namespace Quarn {

void CollaborationController::SendMicInput(float level) {
    NetworkUserData& local = Records().EditRoom().localUser;
    local.voiceStateData.micVolume = level;
    if (NetworkUser* user = local.networkUser.Get())
        user->SetValue(k_MicInputKey, level, false);
    Records().ForceSendConnectionChangedEvent();
}

void CollaborationController::EnableMicInput(bool isEnabled) {
    // The last level sent would otherwise stand on everyone else's screen.
    if (m_MicEnabled && !isEnabled)
        SendSilence();
    m_MicEnabled = isEnabled;
    m_LastMicLevel = -1;
}

void CollaborationController::SendSilence() {
    NetworkUserData& local = Records().EditRoom().localUser;
    local.voiceStateData.micVolume = 0;
    if (NetworkUser* user = local.networkUser.Get())
        user->SetValue(k_MicInputKey, 0.0f, false);
    m_LastMicLevel = -1;
    Records().ForceSendConnectionChangedEvent();
}

bool CollaborationController::IsVoiceConnected() const {
    return m_Parts.voice.IsConnected();
}

namespace {

/// The wait before the next attempt at voice doubles with each failure in a row, up to this.
constexpr double k_FirstVoiceRetry = 1;
constexpr double k_LongestVoiceRetry = 30;
constexpr const char* k_MicrophoneRefusedText = "The microphone could not be switched; it stays as it was";

} // namespace

void CollaborationController::StartVoice() {
    if (m_VoiceStarting || m_Parts.voice.IsConnected())
        return;
    m_VoiceRetry.Stop();
    m_VoiceStarting = true;
    const Handle<CollaborationController> self(this);
    m_Parts.matchmaker.RequestLoginCredentialsAsync([this, self](const Task<VoiceLoginCredentials>& credentials) {
        if (!self)
            return;
        if (!credentials.Succeeded()) {
            m_VoiceStarting = false;
            if (credentials.IsFaulted()) {
                Log::Error("[Tolva] The voice login token request failed: {}", ErrorText(credentials.Error()));
                RetryVoiceLater();
            }
            return;
        }
        m_Parts.voice.LoginAsync(credentials.Get()).OnDone([this, self, login = m_Parts.voice.LoginCount()] {
            if (!self || login != m_Parts.voice.LoginCount())
                return;
            if (!m_Parts.voice.IsConnected()) {
                m_VoiceStarting = false;
                RetryVoiceLater();
                return;
            }
            // The room list may announce the user before the room stream has named their session, which the
            // channel token needs.
            if (!m_HasSession) {
                m_ChannelWaitsForRoom = true;
                return;
            }
            RequestChannel();
        });
    });
}

void CollaborationController::RequestChannel() {
    const Handle<CollaborationController> self(this);
    // The choice that the user made stands, also when voice comes back after a loss.
    const bool muted = m_Parts.store.roomConnectionStateData().localUser.voiceStateData.isServerMuted;
    m_Parts.matchmaker.RequestChannelCredentialsAsync(
        muted, [this, self](const Task<VoiceChannelCredentials>& channel) {
            if (!self)
                return;
            m_VoiceStarting = false;
            if (!channel.Succeeded()) {
                if (channel.IsFaulted()) {
                    Log::Error("[Tolva] The voice channel token request failed: {}", ErrorText(channel.Error()));
                    RetryVoiceLater();
                }
                return;
            }
            const Task<> join = m_Parts.voice.JoinChannelAsync(channel.Get());
            join.OnDone([this, self, join, login = m_Parts.voice.LoginCount()] {
                if (!self || login != m_Parts.voice.LoginCount())
                    return;
                if (join.Succeeded())
                    m_VoiceFailures = 0;
                else
                    RetryVoiceLater();
            });
        });
}

void CollaborationController::RetryVoiceLater() {
    const NetworkUserData& local = m_Parts.store.roomConnectionStateData().localUser;
    const bool inRoom =
        HasFlag(m_Parts.store.sessionStateData().sessionState.collaborationState, CollaborationState::ConnectedRoom) &&
        !local.matchmakerId.empty();
    if (!inRoom)
        return;
    const double wait = std::min(k_LongestVoiceRetry, k_FirstVoiceRetry * std::exp2(std::min(m_VoiceFailures, 8)));
    ++m_VoiceFailures;
    Log::Info("[Tolva] Voice is not connected; trying again in {} s", wait);
    RestartRoutine(m_VoiceRetry, RetryVoiceAfter(wait));
}

Routine CollaborationController::RetryVoiceAfter(double seconds) {
    co_await UnscaledSeconds{seconds};
    // A login without a channel is of no use; the next login takes new credentials.
    if (m_Parts.voice.IsConnected())
        m_Parts.voice.Logout();
    StartVoice();
}

void CollaborationController::StopVoiceRetries() {
    m_VoiceRetry.Stop();
    m_VoiceFailures = 0;
}

void CollaborationController::OnVoiceLost() {
    m_VoiceStarting = false;
    m_ChannelWaitsForRoom = false;
    // Nobody hears the user until voice is back, so the room is told of silence, and the user's choice of muted or
    // not is kept for the new channel.
    Records().EditRoom().localUser.tolvaParticipant = nullptr;
    SendSilence();
    RetryVoiceLater();
}

void CollaborationController::AssignParticipant(VoiceParticipant& participant) {
    RoomConnectionStateData& room = Records().EditRoom();
    const UserIdentity& self = m_Parts.store.sessionStateData().sessionState.userIdentity;
    NetworkUserData* user = nullptr;
    if (!self.tolvaParticipantId.empty() && participant.Id() == self.tolvaParticipantId) {
        user = &room.localUser;
    } else {
        for (NetworkUserData& candidate : room.users) {
            if (m_Parts.store.GetUserIdentityFromSession(candidate.matchmakerId).tolvaParticipantId == participant.Id())
                user = &candidate;
        }
    }
    if (!user)
        return;
    user->tolvaParticipant = participant;
    // A user muted on this device stays muted when their voice comes back in a new channel.
    if (user != &room.localUser && user->voiceStateData.isLocallyMuted)
        participant.SetLocalMute(true);
    m_ParticipantSubscriptions[&participant] = participant.OnPropertyChanged.Subscribe(
        [this](VoiceParticipant& p, const std::string& property) { OnParticipantPropertyChanged(p, property); });
    Records().ForceSendConnectionChangedEvent();
    OnParticipantPropertyChanged(participant, "IsMutedForAll");
    if (user != &room.localUser)
        return;
    // What the user chose while they had no place in the channel is carried out now.
    const auto held = std::exchange(m_HeldMuteToken, std::nullopt);
    if (!m_WantedServerMuted || *m_WantedServerMuted == participant.IsMutedForAll()) {
        m_WantedServerMuted.reset();
    } else if (held && held->request == m_MuteRequests && held->muted == *m_WantedServerMuted) {
        SendMuteToken(participant, held->muted, held->token);
    } else {
        RequestMuteToken(*m_WantedServerMuted);
    }
}

void CollaborationController::OnParticipantPropertyChanged(VoiceParticipant& participant, const std::string& property) {
    RoomConnectionStateData& room = Records().EditRoom();
    if (room.localUser.tolvaParticipant.Get() == &participant) {
        VoiceStateData& voice = room.localUser.voiceStateData;
        if (property == "LocalMute") {
            voice.isLocallyMuted = participant.LocalMute();
        } else if (property == "AudioEnergy") {
            voice.micVolume = float(participant.AudioEnergy());
        } else if (property == "IsMutedForAll") {
            voice.isServerMuted = participant.IsMutedForAll();
            EnableMicInput(!voice.isServerMuted);
        } else {
            return;
        }
        Records().ForceSendConnectionChangedEvent();
        return;
    }
    for (NetworkUserData& user : room.users) {
        if (user.tolvaParticipant.Get() != &participant)
            continue;
        Avatar* avatar = user.visualRepresentation ? user.visualRepresentation->Find<Avatar>() : nullptr;
        if (property == "LocalMute")
            user.voiceStateData.isLocallyMuted = participant.LocalMute();
        else if (property == "IsMutedForAll")
            user.voiceStateData.isServerMuted = participant.IsMutedForAll();
        else
            return;
        if (property == "IsMutedForAll")
            Log::Info("[Tolva] {} {}", m_Parts.store.GetUserIdentityFromSession(user.matchmakerId).fullName,
                      user.voiceStateData.isServerMuted ? "is muted for everybody" : "can be heard by everybody");
        if (avatar)
            avatar->SetMuted(user.voiceStateData.isLocallyMuted || user.voiceStateData.isServerMuted);
        Records().ForceSendConnectionChangedEvent();
        return;
    }
}

void CollaborationController::ToggleUserMicrophone(const std::string& matchmakerId) {
    RoomConnectionStateData& room = Records().EditRoom();
    if (matchmakerId == room.localUser.matchmakerId) {
        // Quick taps each name their own direction, from the last one asked for rather than the last one heard.
        VoiceStateData& voice = room.localUser.voiceStateData;
        const bool muted = !m_WantedServerMuted.value_or(voice.isServerMuted);
        m_WantedServerMuted = muted;
        if (!room.localUser.tolvaParticipant) {
            // Not in the channel yet: it is joined in the state chosen, or set so once the user is in it.
            voice.isServerMuted = muted;
            EnableMicInput(false);
            Records().ForceSendConnectionChangedEvent();
            return;
        }
        RequestMuteToken(muted);
        return;
    }
    NetworkUserData* user = FindUser(matchmakerId);
    if (!user || !user->tolvaParticipant)
        return;
    user->tolvaParticipant->SetLocalMute(!user->tolvaParticipant->LocalMute());
    Records().ForceSendConnectionChangedEvent();
}

void CollaborationController::RequestMuteToken(bool muted) {
    const Handle<CollaborationController> self(this);
    const uint64_t request = ++m_MuteRequests;
    m_HeldMuteToken.reset();
    m_Parts.matchmaker.RequestMuteUnmuteSelfCredentialsAsync(muted, [this, self, request,
                                                                     muted](const Task<VoiceCredentials>& token) {
        // A later tap, or leaving the room, has the last word.
        if (!self || request != m_MuteRequests)
            return;
        if (token.IsCancelled()) {
            m_WantedServerMuted.reset();
            return;
        }
        if (!token.Succeeded()) {
            Log::Error("[Tolva] The {} token request failed: {}", muted ? "mute" : "unmute", ErrorText(token.Error()));
            OnMuteRefused();
            return;
        }
        VoiceParticipant* participant = m_Parts.store.roomConnectionStateData().localUser.tolvaParticipant.Get();
        if (!participant) {
            m_HeldMuteToken = HeldMuteToken{request, muted, token.Get().AccessToken};
            return;
        }
        SendMuteToken(*participant, muted, token.Get().AccessToken);
    });
}

void CollaborationController::SendMuteToken(VoiceParticipant& participant, bool muted, const std::string& token) {
    const Handle<CollaborationController> self(this);
    participant.SetIsMutedForAll(
        participant.Id(), muted, token, [this, self, muted, request = m_MuteRequests](bool ok) {
            if (!self || request != m_MuteRequests)
                return;
            if (!ok) {
                const Voice::VoiceClient* client = m_Parts.voice.Client();
                Log::Error("[Tolva] The voice relay did not {} the microphone: {}", muted ? "mute" : "unmute",
                           client ? client->LastError() : std::string("not logged in"));
                OnMuteRefused();
                return;
            }
            // The new state itself arrives as "IsMutedForAll".
            m_WantedServerMuted.reset();
            Records().ForceSendConnectionChangedEvent();
        });
}

void CollaborationController::OnMuteRefused() {
    m_WantedServerMuted.reset();
    NetworkUserData& local = Records().EditRoom().localUser;
    if (const VoiceParticipant* participant = local.tolvaParticipant.Get()) {
        local.voiceStateData.isServerMuted = participant->IsMutedForAll();
        EnableMicInput(!local.voiceStateData.isServerMuted);
    }
    Records().ForceSendConnectionChangedEvent();
    // Told from the queue, since a refusal may come while an action is being applied.
    GetScene().MainThread()->Push(
        [] { Dispatcher::Dispatch(ActionTypes::SetStatusMessage, std::string(k_MicrophoneRefusedText)); });
}

} // namespace Quarn
