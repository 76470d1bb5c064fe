#include "collaboration/store/CollaborationController.h"

#include "app/state/UIStateManager.h"
#include "collaboration/avatars/Avatar.h"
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
    m_MicEnabled = isEnabled;
    m_LastMicLevel = -1;
}

bool CollaborationController::IsVoiceConnected() const {
    return m_Parts.voice.IsConnected();
}

namespace {

/// The wait before the next attempt at voice doubles with each failure in a row, up to this.
constexpr double k_FirstVoiceRetry = 1;
constexpr double k_LongestVoiceRetry = 30;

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
                Log::Error("[Tolva] The voice login token was refused");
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
            // channel token needs; the game server's allocation always comes after that name.
            if (!m_HasAllocation) {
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
                    Log::Error("[Tolva] The voice channel token was refused");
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
    NetworkUserData& local = Records().EditRoom().localUser;
    local.tolvaParticipant = nullptr;
    local.voiceStateData.micVolume = 0;
    if (m_MicEnabled && local.networkUser)
        local.networkUser->SetValue(k_MicInputKey, 0.0f, false);
    m_LastMicLevel = -1;
    Records().ForceSendConnectionChangedEvent();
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
        if (avatar)
            avatar->SetMuted(user.voiceStateData.isLocallyMuted || user.voiceStateData.isServerMuted);
        Records().ForceSendConnectionChangedEvent();
        return;
    }
}

void CollaborationController::ToggleUserMicrophone(const std::string& matchmakerId) {
    RoomConnectionStateData& room = Records().EditRoom();
    if (matchmakerId == room.localUser.matchmakerId) {
        const Handle<CollaborationController> self(this);
        m_Parts.matchmaker.RequestMuteUnmuteSelfCredentialsAsync([this, self](const Task<VoiceCredentials>& token) {
            if (!self || !token.Succeeded()) {
                if (self && token.IsFaulted())
                    Log::Error("[Tolva] The mute token was refused");
                return;
            }
            const NetworkUserData& local = m_Parts.store.roomConnectionStateData().localUser;
            VoiceParticipant* participant = local.tolvaParticipant.Get();
            if (!participant)
                return;
            participant->SetIsMutedForAll(participant->Id(), !local.voiceStateData.isServerMuted,
                                          token.Get().AccessToken, [this, self](bool) {
                                              if (self)
                                                  Records().ForceSendConnectionChangedEvent();
                                          });
        });
        return;
    }
    NetworkUserData* user = FindUser(matchmakerId);
    if (!user || !user->tolvaParticipant)
        return;
    user->tolvaParticipant->SetLocalMute(!user->tolvaParticipant->LocalMute());
    Records().ForceSendConnectionChangedEvent();
}

} // namespace Quarn
